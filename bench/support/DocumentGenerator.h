#pragma once

#include <string>

namespace lanque::bench {

// A plausible C++ source of `lines` lines (CR LF line ends): functions with
// loops, calls, strings, numbers and comments, Chinese text in places.
std::string generateCppDocument(int lines);

// A statement every function of the generated documents holds.
inline constexpr const char *kTypingStatement = "        total += values[i] * 2 + offset;";

} // namespace lanque::bench
