#pragma once

#include "CodePage.h"

#include <string>
#include <vector>

namespace lanque {

// The CPU seconds 检查运行 allows a program: set.ini [run] checkseconds, a
// number from 1 to kMaxCheckSeconds read like the font size; anything else
// gives kCheckCpuSeconds.
int checkSecondsFromSettings(const std::vector<std::string> &iniPaths, const CodePage &page);

inline constexpr int kMaxCheckSeconds = 3600;

} // namespace lanque
