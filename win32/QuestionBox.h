#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

// A system message box asking a question with buttons of its own texts
// (two or three, the last one the answer to Esc and the close box).
// Returns the index of the button chosen. Texts are UTF-8.
int askWithButtons(HWND owner, const std::string &question, const std::vector<std::string> &buttons);

} // namespace lanque
