#pragma once

#include "Terminal.h"

#include <string>
#include <vector>

namespace lanque {

// The terminal that shows compile-and-run and the installer: set.ini's
// [run] terminal when present (empty: none, attached to the editor's own
// output), else the first well-known terminal installed.
TerminalChoice terminalFromSettings(const std::vector<std::string> &iniPaths);

} // namespace lanque
