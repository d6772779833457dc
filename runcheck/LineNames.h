#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The variables a line of C++ names, for showing their values where the
// program went wrong: its identifiers in order of first use, without
// keywords, built-in types, the standard library's common names, what
// follows `.`, `->` or `::` (members and qualified names), names called as
// functions, names only declared or assigned on the line (`int q = n / k;`
// gives n and k: q's value would be the one before the line set it; in
// `x = x + 1` the second x is read), and anything in a comment or a string
// or character literal.
// Limitation: a line is read alone: a comment or string begun on an earlier
// line is taken as code; a name shadowing a standard one (a variable `max`)
// is left out.
std::vector<std::string> namesOnLine(std::string_view line);

} // namespace lanque
