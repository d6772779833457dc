#pragma once

#include "Diagnostic.h"

#include <string>
#include <vector>

namespace lanque {

// `LINE:COL: 错误: message` (or `警告:`, `附注:` for the other place of a
// mistake; `0:0:` without a line), then
// `  提示: hint` when there is one and `  由此引起: LINE:COL: message` for
// each row folded under it: what `lanque --compile` prints.
std::string consoleRows(const std::vector<Diagnostic> &diagnostics);

// One row of the window's problem list: `第N行 错误：message`, the hint on
// a second line, then how many rows are folded under it.
std::string listRow(const Diagnostic &diagnostic);

// What a row's tooltip shows: g++'s own words, when the row shows them in
// Chinese, and the rows folded under it; empty when there is nothing more.
std::string rowDetail(const Diagnostic &diagnostic);

} // namespace lanque
