#include "BraceHighlighter.h"

#include "SciMessages.h"
#include "TokenStyle.h"

#include <string>
#include <string_view>

namespace lanque {

namespace {

constexpr std::string_view kOpening = "([{";
constexpr std::string_view kClosing = ")]}";
constexpr int kMatchFore = 0x000000;
constexpr int kMatchBack = 0x80FF80;   // light green
constexpr int kBadFore = 0xFFFFFF;
constexpr int kBadBack = 0x0000E0;     // red

char opposite(char bracket)
{
    size_t open = kOpening.find(bracket);
    return open != std::string_view::npos ? kClosing[open] : kOpening[kClosing.find(bracket)];
}

} // namespace

void BraceHighlighter::Init(EditorLink editor)
{
    editor_ = editor;
    bracket_ = partner_ = -1;
    setUpStyles();
}

void BraceHighlighter::setUpStyles()
{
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

void BraceHighlighter::update()
{
    if (!editor_.valid())
        return;
    int bracket = bracketBesideCaret();
    int partner = bracket < 0 ? -1 : findPartner(bracket);
    if (bracket == bracket_ && partner == partner_)
        return;
    bracket_ = bracket;
    partner_ = partner;
    if (bracket >= 0 && partner < 0)
        editor_.send(sci::BraceBadLight, bracket);
    else
        editor_.send(sci::BraceHighlight, bracket, partner);
}

// The bracket just before the caret, else the one just after it.
int BraceHighlighter::bracketBesideCaret() const
{
    int caret = lines_.caret();
    if (caret > 0 && isCodeBracket(caret - 1))
        return caret - 1;
    return isCodeBracket(caret) ? caret : -1;
}

bool BraceHighlighter::isCodeBracket(int position) const
{
    auto ch = static_cast<char>(editor_.send(sci::GetCharAt, position));
    return ch != '\0' && (kOpening.find(ch) != std::string_view::npos || kClosing.find(ch) != std::string_view::npos) &&
           !lines_.inStringOrComment(position);
}

// Scans away from the bracket over the raw bytes (UTF-8 never hides an
// ASCII byte inside a character), asking for the style of brackets only.
// Limitation: the scan runs to the partner or the end of the text, so beside
// an unmatched bracket each caret move costs in proportion to the text
// beyond it (a few milliseconds at 100,000 lines).
int BraceHighlighter::findPartner(int position) const
{
    char bracket = static_cast<char>(editor_.send(sci::GetCharAt, position));
    char seek = opposite(bracket);
    bool forward = kOpening.find(bracket) != std::string_view::npos;
    int first = forward ? position + 1 : 0;
    std::string_view text = lines_.range(first, forward ? static_cast<int>(editor_.send(sci::GetLength)) : position);
    int size = static_cast<int>(text.size());
    int step = forward ? 1 : -1;
    int depth = 1;
    for (int i = forward ? 0 : size - 1; i >= 0 && i < size; i += step) {
        char c = text[i];
        if ((c != bracket && c != seek) || lines_.inStringOrComment(first + i))
            continue;
        depth += c == bracket ? 1 : -1;
        if (depth == 0)
            return first + i;
    }
    return -1;
}

} // namespace lanque
