#pragma once

#include "CodePage.h"

#include <string>
#include <string_view>

namespace lanque {

// Conversions between "ANSI" text (bytes in the given code page), UTF-16 and
// UTF-8, and character access by the code page's lead-byte rule. These are
// the only places where texts change encoding.

// Code units of the text followed by one 16-bit zero.
std::u16string AnsiToUtf16(std::string_view text, const CodePage &page);
// UTF-8 bytes of the text followed by exactly one zero byte.
std::string AnsiToUtf8(std::string_view text, const CodePage &page);
// Converts the bytes up to the first zero byte (all of them when there is
// none); characters the code page cannot hold become '?'.
std::string Utf8ToAnsi(std::string_view bytes, const CodePage &page);
// The index-th character (from 1) as a text of its own; "" when the index is
// below 1 or past the last character. A cut multi-byte character at the end
// counts as one character of the bytes that are there.
std::string CharAt(std::string_view text, int index, const CodePage &page);

} // namespace lanque
