#pragma once

#include "EditorLink.h"
#include "FormatOptions.h"

#include <string>

namespace lanque {

// 整理代码 on an editor, for both windows: tidies the whole text, or the
// selected lines when there is a selection, as one undo step (a single
// replacement), and puts the caret on the same code. A text that is already
// tidy is not touched: no undo step, the save point stays.
// Returns the reason (Chinese, for the user) when the text could not be
// tidied, else empty.
std::string tidyEditor(const EditorLink &editor, const FormatOptions &options);

} // namespace lanque
