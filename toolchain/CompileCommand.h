#pragma once

#include "ScriptForm.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lanque {

// How the editor runs g++, as plain data for both the compile script and
// `lanque --compile`: `g++ WARNINGS -Og [EXTRA] SOURCE -o PROGRAM` with
// variables set for it alone. The C locale makes g++ speak English with ASCII quotes and write
// other characters as escapes, so DiagnosticParser reads one language.
inline constexpr const char *kCompilerProgram = "g++";

// Whoever runs it gives g++ an empty standard input (a source may include
// "/dev/stdin") and holds it to the limits, where the system allows: g++
// on a hostile source may wait or allocate for ever.
struct CompileCommand {
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> argv;
    // The source path as g++ is given it, and so names it in its messages.
    std::string source;
    int timeLimitSeconds = 60;
    std::uint64_t memoryLimitBytes = std::uint64_t(2) << 30;
};

// The warnings every compile of a student's program asks for, and the
// check as they type too (reasons next to the table in CompileCommand.cpp).
const std::vector<std::string> &beginnerWarningFlags();

// The optimisation of a plain compile: -Og, the least that lets g++ see a
// variable used before it is set along a loop (-Wmaybe-uninitialized).
inline constexpr const char *kRunOptimisation = "-Og";

// `extraFlags` come after the warnings and the optimisation, so a build
// for the debugger or the checks can ask for -O0 and win.
CompileCommand makeCompileCommand(const std::string &sourcePath, const std::string &programPath,
                                  const std::vector<std::string> &extraFlags = {});
// The same with the run-time checks of 检查运行 (checkFlags) after the warnings, so its -O0 wins.
CompileCommand makeCheckedCompileCommand(const std::string &sourcePath, const std::string &programPath,
                                         ScriptForm form);

// A path as g++ takes it for a file, never for an option: one starting with
// "-" or "@" (a response file) gets "./" before it.
std::string operandPath(const std::string &path);

} // namespace lanque
