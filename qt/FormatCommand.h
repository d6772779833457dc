#pragma once

#include <string>

namespace lanque {

// `lanque --format FILE`: prints FILE's tidied text (整理代码 with the
// options of set.ini) in the file's own encoding and line ends, leaving the
// file alone. Returns 0, or 2 with a Chinese reason on stderr when FILE
// cannot be read as a text. Needs a QCoreApplication (for the program's
// folder and its set.ini), no display.
int runFormatCommand(const std::string &file);

} // namespace lanque
