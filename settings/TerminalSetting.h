#pragma once

#include "Terminal.h"

#include <string>

namespace lanque {

// The terminal that shows compile-and-run and the installer: set.ini's
// [run] terminal when present (empty: none, attached to the editor's own
// output), else the first well-known terminal installed.
TerminalChoice terminalFromSettings(const std::string &iniPath);

} // namespace lanque
