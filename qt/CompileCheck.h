#pragma once

#include "CompileCommand.h"

#include <QString>

#include <string>

namespace lanque {

// `lanque --compile FILE`: compiles FILE as 编译运行 would (same command,
// same reading of the messages) into a temporary folder, without running
// it, and prints the rows the window's problem list would show. Returns 0
// when a program was built, 1 when not, 2 when FILE cannot be read or there
// is no compiler (a one-line reason on stderr). Needs a QCoreApplication.
// Limitation: rows are printed in UTF-8 whatever the console's code page.
int runCompileCheck(const QString &file);

// Runs g++ to its end with an empty input, held to the command's memory
// and processor limits and killed at its time limit; false when it could
// not be started. output: what it
// printed on both streams; built: it ended with 0.
bool runCompiler(const CompileCommand &command, std::string &output, bool &built);

} // namespace lanque
