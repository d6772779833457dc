#pragma once

#include <string>

namespace lanque {

// `lanque.exe --format FILE`: prints FILE's tidied text (整理代码 with the
// options of set.ini) in the file's own encoding and line ends to the
// redirected standard output (a console gets the text), leaving the file
// alone. Returns 0, or 2 with a Chinese reason on standard error when FILE
// cannot be read as a text. No window is made. Paths in the system's code
// page; settingsPath is the set.ini in the program's folder.
int runFormatCommand(const std::string &file, const std::string &settingsPath);

} // namespace lanque
