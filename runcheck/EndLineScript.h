#pragma once

#include <string>
#include <vector>

namespace lanque {

class CodePage;

// The lines of a run script that run the program and then tell how it
// ended: the end line (see endLine), written by the script itself from the
// exit-status table, and the status file the editor reads afterwards:
// "STATUS MILLISECONDS". program and statusPath come quoted for the
// script's language; the Chinese is put in `page`.
// Windows: the time comes from %TIME% (hundredths of a second; a run over
// midnight is counted once round the clock).
// Limitation: on Windows a run longer than a day reads as its remainder.
std::vector<std::string> posixRunAndTell(const std::string &program, const std::string &statusPath,
                                         const CodePage &page);
std::vector<std::string> windowsRunAndTell(const std::string &program, const std::string &statusPath,
                                           const CodePage &page);

} // namespace lanque
