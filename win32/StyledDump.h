#pragma once

#include <string>

namespace lanque {

// `lanque.exe --styled FILE`: the file (in the code page) is pasted into a
// real, hidden edit box, the colouring runs, and the styled lines are
// printed to standard output (see ConsoleOutput.h). Only a regular file of
// at most kMaxSourceBytes is read, never blocking. Returns the process exit
// code: 0, or 2 when the file cannot be read. Paths in the code page.
int runStyledDump(const std::string &path, const std::string &settingsPath);

} // namespace lanque
