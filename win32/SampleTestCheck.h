#pragma once

#include <string>

namespace lanque {

// `lanque.exe --test FILE` on Windows: the samples beside FILE (a full
// path) judged as 运行样例 judges them (runSampleTestCommand), printed to
// the console or redirection that started the program (writeToConsole).
int runSampleTestCheck(const std::wstring &file, const std::string &settingsPath);

} // namespace lanque
