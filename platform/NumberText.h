#pragma once

#include "CodePage.h"

#include <string_view>

namespace lanque {

// Reads a settings value as an integer the way a user would write it: the
// full-width forms of ASCII (U+FF01-U+FF5E, GBK row A3) count as ASCII and the
// ideographic space as a blank; the longest leading decimal number (blanks,
// sign, digits, point, exponent) is taken and truncated toward zero. No
// number gives 0; values beyond int are clamped.
int readLeadingNumber(std::string_view text, const CodePage &page);

} // namespace lanque
