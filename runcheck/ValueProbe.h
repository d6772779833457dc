#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// Where gdb is installed, the values of the variables on the line a checked
// program went wrong at: the program is run again under `gdb --batch` on
// the standard input its run recorded, to the point it stops at (the
// checks' abort, or the signal), and a small gdb Python script prints the
// named variables of the first frame at that line of the student's file.
// The replay is held to the CPU seconds and to kProbeSeconds of waiting,
// so a program that reads more than was recorded, or runs differently the
// second time, ends with no values rather than hanging.
// Limitation: only numbers, characters, booleans, enumerations and
// pointers are shown (an array or an object would fill the row); a program
// that depends on the time or on chance may go wrong elsewhere the second
// time, and then no values are given.
struct ValueProbe {
    std::string scriptPath;      // the gdb command file the launcher writes
    std::string script;          // its text
    std::vector<std::string> command;   // argv that runs gdb, its output into the values file
};

inline constexpr int kProbeSeconds = 10;

// sourceName: the student's file as the compiler named it (its file name is
// matched); program, input, values: paths; the checks' variables are set for
// the program inside gdb.
ValueProbe makeValueProbe(const std::string &sourceName, int line, const std::vector<std::string> &names,
                          const std::string &program, const std::string &input, const std::string &values,
                          int cpuSeconds);

// The values the probe printed ("i = 10, n = 10"); empty when it printed none.
std::string probedValues(std::string_view gdbOutput);

// Windows, where gdb.exe is on the search path: a checked program that
// crashed where the checks could name no line (their trap, an access
// violation) is run again under `gdb --batch` to where it stops, and its
// stack printed into `output` (a batch script, in the folder).
// Limitation: the replay's standard input is empty (cmd has no tee to
// record it): a program that reads input may then end without the crash.
ValueProbe makeLineProbe(const std::string &folder, const std::string &program, const std::string &output);

// The line of the first frame of gdb's `bt` in the student's file (matched
// by file name); 0 when none.
int faultLineOf(std::string_view gdbOutput, const std::string &sourceName);

} // namespace lanque
