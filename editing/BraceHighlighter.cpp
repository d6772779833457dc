/*
 * Follows edits and caret moves to keep one bracket pair lit. An edit only adjusts the bracket
 * index and sets a flag; the search for a partner waits for the next update. The last caret and
 * pair are remembered, so the editor gets a new highlight message only when the pair changes.
 * Until Init binds a valid editor, notifications and updates return at once.
 */
#include "BraceHighlighter.h"

#include "SciMessages.h"
#include "TokenStyle.h"

#include <string>
#include <string_view>

namespace lanque {

namespace {

constexpr std::string_view kBrackets = "()[]{}";
// Scintilla colours are 0xBBGGRR, so the red byte comes last.
constexpr int kMatchFore = 0x000000;
constexpr int kMatchBack = 0x80FF80;   // light green
constexpr int kBadFore = 0xFFFFFF;
constexpr int kBadBack = 0x0000E0;     // red

} // namespace

void BraceHighlighter::Init(EditorLink editor)
{
    editor_ = editor;
    bracket_ = partner_ = -1;
    caret_ = -1;
    index_.reset();
    setUpStyles();
}

void BraceHighlighter::setUpStyles()
{
    // The first call, with no buffer, returns only the length; the second fills the string, whose
    // own terminator takes the closing NUL.
    auto length = editor_.send(sci::StyleGetFont, StylePlain, 0);
    std::string face(static_cast<size_t>(length), '\0');
    editor_.send(sci::StyleGetFont, StylePlain, reinterpret_cast<intptr_t>(face.data()));
    auto size = editor_.send(sci::StyleGetSize, StylePlain);
    const int colours[][3] = {{sci::StyleBraceLight, kMatchFore, kMatchBack},
                              {sci::StyleBraceBad, kBadFore, kBadBack}};
    for (const auto &[style, fore, back] : colours) {
        editor_.send(sci::StyleSetFont, style, reinterpret_cast<intptr_t>(face.c_str()));
        editor_.send(sci::StyleSetSize, style, size);
        editor_.send(sci::StyleSetFore, style, fore);
        editor_.send(sci::StyleSetBack, style, back);
        editor_.send(sci::StyleSetBold, style, 1);
    }
}

void BraceHighlighter::notifyModified(int position, int modificationType, int linesAdded, int length)
{
    if (!editor_.valid())
        return;
    index_.notifyModified(position, modificationType, linesAdded, length);
    // An edit can change the match while the caret stays put, so update() must not skip it.
    edited_ = true;
}

// An update that neither moved the caret nor followed an edit (a scroll, a
// repaint) changes nothing and costs nothing.
void BraceHighlighter::update()
{
    if (!editor_.valid())
        return;
    int caret = lines_.caret();
    if (caret == caret_ && !edited_)
        return;
    caret_ = caret;
    edited_ = false;
    int bracket = bracketBesideCaret();
    int partner = bracket < 0 ? -1 : index_.findPartner(bracket);
    if (bracket == bracket_ && partner == partner_)
        return;
    bracket_ = bracket;
    partner_ = partner;
    // With no bracket both positions are -1, which clears an earlier highlight.
    if (bracket >= 0 && partner < 0)
        editor_.send(sci::BraceBadLight, bracket);
    else
        editor_.send(sci::BraceHighlight, bracket, partner);
}

// The bracket just before the caret, else the one just after it.
int BraceHighlighter::bracketBesideCaret() const
{
    int caret = lines_.caret();
    // In "()" with the caret at 1, position 0 is chosen and its partner is 1.
    if (caret > 0 && isCodeBracket(caret - 1))
        return caret - 1;
    return isCodeBracket(caret) ? caret : -1;
}

bool BraceHighlighter::isCodeBracket(int position) const
{
    auto ch = static_cast<char>(editor_.send(sci::GetCharAt, position));
    return ch != '\0' && kBrackets.find(ch) != std::string_view::npos && !lines_.inStringOrComment(position);
}

} // namespace lanque
