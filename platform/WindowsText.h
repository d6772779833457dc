#pragma once

// Windows only: the editor keeps paths and messages in the ANSI code page;
// the system's wide-character calls take UTF-16.

#include <string>

namespace lanque::windows {

std::wstring wideFromAnsi(const std::string &text);
std::string ansiFromWide(const std::wstring &text);
// Texts for the user are UTF-8 in the editor, UTF-16 at the system.
std::wstring wideFromUtf8(const std::string &text);
std::string utf8FromWide(const std::wstring &text);
// The system's description of an error code, in the ANSI code page.
std::string errorText(unsigned long code);
// errorText of GetLastError().
std::string lastErrorText();

} // namespace lanque::windows
