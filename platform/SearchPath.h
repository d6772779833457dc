#pragma once

#include <string>

namespace lanque {

// Brings the editor's own PATH up to date with what an installer has put
// on the user's search path since the editor started, so a compiler
// installed meanwhile is found without a restart. Folders already on PATH
// keep their order; new ones are added after them.
// POSIX: nothing to do (package managers install into folders already on
// PATH). Windows: the machine's and the user's Path from the registry
// (HKLM Session Manager\Environment, HKCU\Environment, %...% expanded), then
// every WinGet-installed MinGW-w64 bin folder that holds g++.exe.
void refreshSearchPath();

// The program's full path as the system would find it on PATH (bytes as the
// file system takes them); empty when no folder holds it. POSIX: a regular
// file the user may run; an empty entry is the current folder. Windows: the
// name with each of .exe .com .bat .cmd, then as given.
// Limitation: it looks, it does not run: a broken program counts as found.
std::string findOnSearchPath(const std::string &program);

} // namespace lanque
