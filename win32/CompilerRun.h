#pragma once

#include "CompileCommand.h"
#include "RunPlan.h"

#include <string>

namespace lanque {

// What a compiler run left: whether it started, what it printed on both
// streams, and its exit code.
struct CompilerRun {
    bool started = false;
    std::string output;
    unsigned long exitCode = 1;
};

// Runs the command's program itself (found on the search path, ".exe"
// added), with the command's variables set in this process, no window, an
// empty standard input and both output streams through one pipe, and waits
// for its end. No shell sits between, so no word is read by cmd.
// Limitation: a program Wine starts as a Unix process gives no handle to
// wait on; the pipe's end is all that is waited for, and the exit code
// stays 1.
CompilerRun runCompiler(const CompileCommand &command);

} // namespace lanque
