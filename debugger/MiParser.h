#pragma once

#include "MiRecord.h"

#include <string>
#include <string_view>

namespace lanque {

// Reads one line of GDB/MI output (without its line end; a trailing CR is
// dropped) into a record. A line that is not well-formed MI becomes an
// Other record carrying the line, so nothing gdb or the program printed is
// lost and no input makes the parser fail. Tuples and lists nested deeper
// than kMaxMiDepth make the line not well-formed (gdb's own records nest a
// few levels; the limit keeps the reading's recursion shallow).
MiRecord parseMiLine(std::string_view line);

inline constexpr int kMaxMiDepth = 64;

// The bytes a C string of MI output stands for; `pos` is at the opening
// quote and ends past the closing one. Escapes: \n \t \r \" \\ \e and octal.
// False when the string is not closed.
bool readMiString(std::string_view line, size_t &pos, std::string &out);

// The word quoted for an MI command, so blanks, quotes and backslashes
// (Windows paths) reach gdb unchanged.
std::string quoteMi(const std::string &word);

} // namespace lanque
