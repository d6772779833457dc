#pragma once

#include <string>

namespace lanque {

// `lanque.exe --check FILE`, as on Linux: builds FILE (a full path in the
// code page) with the run-time checks into the private temporary folder,
// runs it on the standard handles the command line gave, and prints the
// rows the checks give; the end line and notes go to standard error.
// Returns 0 when the program ended normally with 0, 1 when it did not, 2
// when FILE cannot be read or built.
// Limitation: no gdb is asked for the line, so a trap or an assertion is
// explained without one.
int runProgramCheck(const std::string &file, const std::string &settingsPath);

} // namespace lanque
