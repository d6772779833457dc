#pragma once

#include <string>
#include <string_view>

namespace lanque {

// The kinds of first difference between expected and actual output a
// beginner is told about, most telling first.
enum class DifferenceKind {
    None,
    NoOutput,
    MissingLines,
    ExtraLine,
    ExtraPromptLine,     // an extra line that reads like 请输入...：
    PromptBeforeAnswer,  // the answer, with a prompt printed before it
    Invisible,           // a tab, \r, a non-breaking space, a BOM
    FullWidth,           // ， for , and the like
    LetterCase,
    MissingSpace,
    ExtraSpace,
    DecimalPlaces,       // 3 for 3.00
    OtherCharacter,
};

// The Chinese sentence for a kind, with {line}, {column}, {expected},
// {actual} and {places} in it where the values go.
std::string_view differenceTemplate(DifferenceKind kind);

// The ASCII character a full-width one stands for (，→ ,), or 0.
char32_t asciiForFullWidth(char32_t code);

// The Chinese name of a character a beginner cannot see, or empty.
std::string_view invisibleName(char32_t code);

} // namespace lanque
