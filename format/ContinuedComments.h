#pragma once

#include "TidyPlan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// A `\` at the end of a `//` comment (blanks may follow it) joins the next
// line to the comment: that line is comment too, however much it looks
// like code, and tidying must leave it as it is.

// The lines so joined, each without its line break, in text order. Strings,
// character literals (not digit separators), raw strings and block
// comments are passed over so that a `//` inside one starts nothing.
std::vector<ByteRange> continuedCommentLines(std::string_view text);

// The tidied form of `original` with each joined line put back as it was;
// nothing when the tidy moved code onto such a line (it would have become
// comment).
std::optional<std::string> keepContinuedComments(std::string_view original, std::string tidied);

} // namespace lanque
