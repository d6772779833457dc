/*
 * Names the Scintilla numbers that code passes to an editor link or compares with what comes back,
 * for instance as sci::GetLineCount. The enums are unscoped, so their values convert to integers
 * without a cast. A wrong value would still compile and simply send a different message.
 */
#pragma once

// The Scintilla messages and flags the colouring core sends or reads. Values
// are Scintilla's own, so the core needs no Qt or QScintilla header.
namespace lanque::sci {

// Grouped by use towards the end, so the numbers do not rise throughout; look for a value in the
// whole list before adding it.
enum Message : unsigned {
    AddText = 2001, InsertText = 2003, ClearAll = 2004, GetLength = 2006,
    GetCharAt = 2007, GetCurrentPos = 2008, GetAnchor = 2009, GetStyleAt = 2010,
    SetUndoCollection = 2012, SetSavePoint = 2014, GotoPos = 2025, SetAnchor = 2026,
    GetEndStyled = 2028, StartStyling = 2032, SetStyling = 2033,
    SetCodePage = 2037, StyleSetFore = 2051, StyleSetBack = 2052,
    StyleSetSize = 2055, StyleSetFont = 2056, SetStylingEx = 2073,
    BeginUndoAction = 2078, EndUndoAction = 2079, SetLineState = 2092,
    GetLineState = 2093, GetLineEndPosition = 2136, GetCodePage = 2137,
    SetCurrentPos = 2141,
    GetSelectionStart = 2143, GetSelectionEnd = 2145, GetLine = 2153,
    GetLineCount = 2154, SetMarginLeft = 2155, GetMarginLeft = 2156,
    SetMarginRight = 2157, GetMarginRight = 2158, SetSel = 2160,
    LineFromPosition = 2166, PositionFromLine = 2167, ReplaceSel = 2170,
    CanUndo = 2174, EmptyUndoBuffer = 2175, SetText = 2181, GetText = 2182,
    // The function and pointer these two return let a caller reach the editor directly, without a
    // window message per call.
    GetDirectFunction = 2184, GetDirectPointer = 2185, ReplaceTarget = 2194,
    SetMarginTypeN = 2240, GetMarginTypeN = 2241, SetMarginWidthN = 2242,
    GetMarginWidthN = 2243, DocumentEnd = 2318, LineLength = 2350,
    StyleGetFore = 2481, StyleGetBack = 2482, StyleGetSize = 2485,
    StyleGetFont = 2486, GetCharacterPointer = 2520, GetRangePointer = 2643,
    SetTargetRange = 2686, SetLexer = 4001, GetLexer = 4002, Colourise = 4003,
    // Typing comfort: indentation and bracket highlight.
    GetEolMode = 2030, SetTabWidth = 2036, StyleSetBold = 2053, GetTabWidth = 2121,
    SetIndent = 2122, GetIndent = 2123, SetUseTabs = 2124, GetUseTabs = 2125,
    GetOvertype = 2187, BraceHighlight = 2351, BraceBadLight = 2352, StyleGetBold = 2483,
    // The line-number margin's width.
    TextWidth = 2276, GetZoom = 2374,
};

// Bits that arrive combined, so test them with &: text inserted by an undo carries 0x1 and 0x20,
// and comparing for equality with ModInsertText would miss it.
enum ModificationFlag : int {
    ModInsertText = 0x1,
    ModDeleteText = 0x2,
    PerformedUndo = 0x20,
    PerformedRedo = 0x40,
};

// A margin type for SetMarginTypeN, not the index of a margin.
constexpr int MarginNumber = 1;
constexpr int CodePageUtf8 = 65001;
constexpr int EolCr = 1;
constexpr int StyleDefault = 32;
constexpr int StyleBraceLight = 34;
constexpr int StyleBraceBad = 35;
// Scintilla's answer where no position exists; valid positions start at 0.
constexpr int InvalidPosition = -1;

} // namespace lanque::sci
