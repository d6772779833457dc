#pragma once

#include "CodePage.h"

#include <string>

namespace lanque {

// How many elements of an array or container gdb is told to show.
inline constexpr int kShownElements = 100;

// gdb's text of a value made readable for a student, as UTF-8. The
// program's strings hold bytes in `programText`, its code page (UTF-8 on
// Linux, the ANSI code page on Windows); gdb passes them on as they are or,
// where it takes them for unprintable, as octal escapes. Escaped runs that
// are text in that code page become characters; bytes that are no text
// are shown as octal escapes (UTF-8) or replacement characters, so nothing
// is shown wrong.
std::string readableValue(const std::string &gdbText, const CodePage &programText);

// An array gdb cut short (its text ends in "...}") gets its length from
// the type, e.g. "int [150]": "（共 150 个元素，只显示前 100 个）".
std::string withArrayCount(const std::string &value, const std::string &type);

} // namespace lanque
