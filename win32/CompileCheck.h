#pragma once

#include <string>

namespace lanque {

// `lanque.exe --compile FILE`, as on Linux: compiles FILE (a full path in
// the code page) as 编译运行 would (same command, same reading of the
// messages) into the private temporary folder, without running it, and
// prints the rows the problem list would show (see ConsoleOutput.h).
// Returns 0 when a program was built, 1 when not, 2 when FILE cannot be
// read or there is no compiler (a one-line reason on standard error).
int runCompileCheck(const std::string &file);

} // namespace lanque
