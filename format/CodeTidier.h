#pragma once

#include "FormatOptions.h"

#include <string>
#include <string_view>

namespace lanque {

// What tidying a text came to.
struct TidiedText {
    bool ok = false;
    std::string text;      // the tidied text; the text as given when not ok
    std::string error;     // for the user (Chinese), when not ok
};

// Lays a UTF-8 C++ text out with the Artistic Style library. Only blanks
// and line breaks change: string literals, comments and every non-ASCII
// byte stay as they are, and so does the text's line end and whether it
// ends with one. A text that does not parse is laid out as far as the
// library gets. A line that a `\` at the end of a `//` comment joins to the
// comment stays exactly as it was. A text holding NUL bytes, a line too
// long to tidy in good time, or one the library would change beyond its
// layout, is given back unchanged (not ok) with the reason.
// Limitation: a text mixing line ends comes back with its commonest one.
TidiedText tidyText(std::string_view text, const FormatOptions &options);

} // namespace lanque
