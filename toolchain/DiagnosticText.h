#pragma once

#include "Diagnostic.h"

#include <string>
#include <vector>

namespace lanque {

// `LINE:COL: 错误: message` (or `警告:`, `附注:` for the other place of a
// mistake; `0:0:` without a line), then
// `  提示: hint` when there is one: what `lanque --compile` prints.
std::string consoleRows(const std::vector<Diagnostic> &diagnostics);

// One row of the window's problem list: `第N行 错误：message`, the hint on
// a second line.
std::string listRow(const Diagnostic &diagnostic);

} // namespace lanque
