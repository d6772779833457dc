#pragma once

#include "FormatOptions.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// A byte range of the edit box's text, [start, end).
struct ByteRange {
    std::size_t start = 0;
    std::size_t end = 0;
};

// What 整理代码 is asked to do: the edit box's UTF-8 text, its caret, and
// the selection when only the selected lines are to be tidied.
struct TidyRequest {
    std::string_view text;
    std::size_t caret = 0;
    std::optional<ByteRange> selection;   // none or empty: the whole text
    FormatOptions options;
};

// The change to make, as one replacement of the original text, and where
// the caret goes in the new text. An unchanged text asks for nothing.
struct TidyEdit {
    bool changed = false;
    ByteRange replaced;          // in the original text
    std::string replacement;
    std::size_t caret = 0;       // in the new text
    std::string error;           // for the user (Chinese), when the library could not tidy
};

// Tidies the whole text, or the lines the selection touches (a selection
// ending at a line's start leaves that line out). Those lines are laid out
// as in the whole tidied text, so they get the indentation of their place;
// where a brace style moves a brace across the selection's edge, the range
// grows by the lines needed so no code is doubled or lost. The replacement
// is as small as the change: the common head and tail are left alone.
TidyEdit planTidy(const TidyRequest &request);

} // namespace lanque
