#pragma once

#include <string_view>
#include <windows.h>

namespace lanque {

// Text a GUI program prints for the command line that started it: to the
// standard handle it inherited (a redirection to a file or pipe), else to
// the console of the process that started it, when there is one. UTF-8 in;
// a console gets it as UTF-16, a file or pipe in the system's code page.
// `which` is STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
void writeToConsole(DWORD which, std::string_view utf8);

// Bytes as they are to a redirected standard handle (a file's own bytes);
// a console gets their text, given as UTF-8, instead.
void writeBytesToConsole(DWORD which, std::string_view bytes, std::string_view utf8);

} // namespace lanque
