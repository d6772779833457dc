#pragma once

#include <string>

namespace lanque {

// `lanque.exe --styled FILE`: the file, read as 打开 reads it (DocumentFile:
// UTF-8 when it is, else the ANSI code page), is pasted into a real, hidden
// edit box, the colouring runs, and the styled lines are printed to standard
// output (see ConsoleOutput.h). Only a regular file of at most
// DocumentFile::kMaxBytes is read, never blocking. Returns the process exit
// code: 0, or 2 when the file cannot be read. Paths in the code page.
int runStyledDump(const std::string &path, const std::string &settingsPath);

} // namespace lanque
