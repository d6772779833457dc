#pragma once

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

} // namespace lanque
