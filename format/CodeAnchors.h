#pragma once

#include <cstddef>
#include <string_view>

namespace lanque {

// Positions in a text named by its code bytes (every byte but blanks and
// line breaks). Tidying changes only blanks and line breaks, so the n-th
// code byte of a text is the n-th of its tidied form: that is how the caret
// and a range of lines find their place again.

// Whether the byte is a blank or part of a line break.
bool isLayoutByte(char c);

// How many code bytes lie before the offset.
std::size_t codeBytesBefore(std::string_view text, std::size_t offset);

// The offset of code byte `index` (counted from 0); the text's size when it
// has fewer.
std::size_t offsetOfCodeByte(std::string_view text, std::size_t index);

// The start of the line holding the offset.
std::size_t lineStartAt(std::string_view text, std::size_t offset);

// The start of the line after the one holding the offset (past its line
// break); the text's size on the last line.
std::size_t nextLineStart(std::string_view text, std::size_t offset);

// The caret's place in the tidied text: after the same code byte when it
// was right after one, else before the next code byte on its line, else (a
// blank line or trailing blanks) as many line breaks past the code before
// it as it was, without passing the next code byte.
std::size_t mapCaret(std::string_view before, std::string_view after, std::size_t caret);

} // namespace lanque
