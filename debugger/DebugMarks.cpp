/*
 * Draws the debugger's state as editor markers and reads the breakpoints back from them, so the
 * editor itself holds the only list of dots. attach() must come first, since it defines the
 * markers and the margin that the other methods rely on. Callers count lines from 1 and the editor
 * from 0, so each method shifts by one on the way in or out.
 */
#include "DebugMarks.h"

namespace lanque {

namespace {

// Scintilla's own message numbers and values for markers and margins.
enum : unsigned {
    MarkerDefine = 2040, MarkerSetFore = 2041, MarkerSetBack = 2042, MarkerAdd = 2043, MarkerDelete = 2044,
    MarkerDeleteAll = 2045, MarkerGet = 2046, MarkerNext = 2047, GetLineCount = 2154,
    SetMarginTypeN = 2240, SetMarginWidthN = 2242, SetMarginMaskN = 2244, GetMarginMaskN = 2245,
    SetMarginSensitiveN = 2246, EnsureVisibleEnforcePolicy = 2234, GotoLine = 2024, GetMargins = 2253,
};
constexpr int kSymbolMargin = 0, kCircle = 0, kShortArrow = 4, kBackground = 22;
// In this byte order 0x2020E0 is blue 0x20, green 0x20 and red 0xE0.
constexpr intptr_t kRed = 0x2020E0, kArrowYellow = 0x00C8FF, kLineTint = 0xC0F0FF;   // 0xBBGGRR

constexpr int bit(int marker) { return 1 << marker; }
constexpr int kMarginMarkers = bit(DebugMarks::kBreakpointMarker) | bit(DebugMarks::kArrowMarker);

} // namespace

void DebugMarks::attach(EditorLink editor)
{
    editor_ = editor;
    editor_.send(MarkerDefine, kBreakpointMarker, kCircle);
    editor_.send(MarkerSetFore, kBreakpointMarker, kRed);
    editor_.send(MarkerSetBack, kBreakpointMarker, kRed);
    editor_.send(MarkerDefine, kArrowMarker, kShortArrow);
    editor_.send(MarkerSetFore, kArrowMarker, 0);
    editor_.send(MarkerSetBack, kArrowMarker, kArrowYellow);
    editor_.send(MarkerDefine, kLineMarker, kBackground);
    editor_.send(MarkerSetBack, kLineMarker, kLineTint);
    // Each margin's mask loses the three markers first, and the debugger's margin gets its two
    // back below. The other way round, this loop could clear them again.
    int margins = static_cast<int>(editor_.send(GetMargins));
    for (int margin = 0; margin < margins; ++margin)   // the tint is drawn in the text, the rest only here
        editor_.send(SetMarginMaskN, margin,
                     editor_.send(GetMarginMaskN, margin) & ~(kMarginMarkers | bit(kLineMarker)));
    editor_.send(SetMarginTypeN, kMargin, kSymbolMargin);
    editor_.send(SetMarginMaskN, kMargin, kMarginMarkers);
    editor_.send(SetMarginWidthN, kMargin, kMarginWidth);
    editor_.send(SetMarginSensitiveN, kMargin, 1);
}

bool DebugMarks::toggle(int line)
{
    if (line < 1 || line > editor_.send(GetLineCount))
        return false;
    // MarkerGet answers with one bit per marker, so an arrow on the same line doesn't count as a
    // dot.
    if (editor_.send(MarkerGet, line - 1) & bit(kBreakpointMarker))
        editor_.send(MarkerDelete, line - 1, kBreakpointMarker);
    else
        editor_.send(MarkerAdd, line - 1, kBreakpointMarker);
    return true;
}

std::vector<int> DebugMarks::breakpoints() const
{
    std::vector<int> lines;
    for (intptr_t line = 0; editor_.valid() && (line = editor_.send(MarkerNext, line, bit(kBreakpointMarker))) >= 0;
         ++line)
        lines.push_back(static_cast<int>(line) + 1);
    return lines;
}

// Lines outside the text are skipped, as a saved list may be longer than the text now is.
void DebugMarks::setBreakpoints(const std::vector<int> &lines)
{
    editor_.send(MarkerDeleteAll, kBreakpointMarker);
    for (int line : lines)
        if (line >= 1 && line <= editor_.send(GetLineCount))
            editor_.send(MarkerAdd, line - 1, kBreakpointMarker);
}

// Both functions hold this object, so it must stay alive and in place as long as kept may call
// them.
void DebugMarks::keepWith(KeptMarks &kept)
{
    kept.bind([this] { return breakpoints(); }, [this](const std::vector<int> &lines) { setBreakpoints(lines); });
}

void DebugMarks::showCurrent(int line)
{
    editor_.send(MarkerDeleteAll, kArrowMarker);
    editor_.send(MarkerDeleteAll, kLineMarker);
    if (line < 1 || line > editor_.send(GetLineCount))
        return;
    editor_.send(MarkerAdd, line - 1, kArrowMarker);
    editor_.send(MarkerAdd, line - 1, kLineMarker);
    // A folded line is opened before the caret moves to it.
    editor_.send(EnsureVisibleEnforcePolicy, line - 1);
    editor_.send(GotoLine, line - 1);
}

// Returns 0 when there is no arrow or no editor is attached.
int DebugMarks::currentLine() const
{
    intptr_t line = editor_.valid() ? editor_.send(MarkerNext, 0, bit(kArrowMarker)) : -1;
    return line < 0 ? 0 : static_cast<int>(line) + 1;
}

} // namespace lanque
