#pragma once

#include "CompileCommand.h"
#include "GdbProcess.h"
#include "RunPlan.h"

#include <string>

namespace lanque {

// What starting the debugger does, as plain data: the compile with
// debugging information and no optimisation (so every line can be stepped
// and every variable read), and gdb over GDB/MI on the program. gdb speaks
// English (the C locale) so its messages can be read by table.
struct DebugPlan {
    CompileCommand compile;
    GdbProcess::Launch gdb;
    bool ownConsole = false;    // the program gets a console window of its own (Windows)
};

DebugPlan makeDebugPlan(const std::string &sourcePath, const std::string &programPath, ScriptForm form);

// The name of the debugger program on that system.
std::string gdbProgram(ScriptForm form);
// What to tell a student who has no gdb, and how to get it (UTF-8).
std::string missingGdbMessage(ScriptForm form);

} // namespace lanque
