#pragma once

#include <string_view>

// The four patterns that decide every token class, as the matcher reads
// them (UTF-8, single backslashes).
namespace lanque::patterns {

// White space, = + - * / , ) ( < > [ ] ! and the full-width ≠ － ＝.
constexpr std::string_view kSeparator = R"re([\s\=\+\-\*\/\,\)\(\<\>\[\]\≠\－\＝\!])re";
// Two slashes in a row, or an asterisk followed by a slash, anywhere.
constexpr std::string_view kComment = R"re([\s]*[\*\/]+/.*)re";
// At least two double quotes.
constexpr std::string_view kString = R"re("(.*)")re";
// Optional digits, at most one point, then exactly one final digit.
constexpr std::string_view kNumber = R"re(^\d*(\.?)\d$)re";

} // namespace lanque::patterns
