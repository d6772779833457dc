#pragma once

#include "SampleCase.h"

#include <windows.h>

namespace lanque {

// 编辑样例: a modal dialog with two text boxes, 输入 and 期望输出, and 确定
// and 取消; built in memory, no resource file. True with the case as
// edited, false when cancelled. Texts are UTF-8.
bool editCaseDialog(HWND owner, SampleCase &sample);

// The control ids of the two boxes.
inline constexpr int kCaseInputId = 101, kCaseExpectedId = 102;

} // namespace lanque
