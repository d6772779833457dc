#pragma once

#include <string>

namespace lanque {

// The WinGet package the Windows installer script installs: MinGW-w64 GCC
// (POSIX threads, UCRT), unpacked under
// %LOCALAPPDATA%\Microsoft\WinGet\Packages\<id>_...\mingw64\bin.
inline constexpr const char *kWingetCompilerPackage = "BrechtSanders.WinLibs.POSIX.UCRT";

// The compiler installer the Windows build carries when it names no
// installer program: a batch script (lanque.cmd) that says so when g++ and
// gdb are both found already; else (either missing) installs the package
// above, which carries both, with winget, puts its bin
// folder on the user's Path (not the machine's) and says whether that
// worked; without winget it says what to do instead. It waits for a key
// before its console closes. Text in the system's code page, CR LF lines.
// Limitation: needs PowerShell to change the user's Path (every Windows 10
// and 11 has it).
std::string windowsInstallerScript();

} // namespace lanque
