#pragma once

#include <string>

namespace lanque {

// The editor's name, the whole title while no file is open (UTF-8).
extern const char kEditorName[];

// The main window's title (UTF-8): "NAME - 蓝鹊牌G++编辑器" for the file at
// path (system code page; NAME is its last part), with "*" before NAME while
// the text differs from the file; exactly the editor's name without a file.
std::string windowTitle(const std::string &path, bool modified);

} // namespace lanque
