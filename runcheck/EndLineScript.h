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
// reportPath (quoted; empty: none) is a checked run's report: a crash the
// checks explain (Posix: an abort with a report, as the checks end a
// program; Windows: any crash, the checks' trap writing no report) says the
// checks found it and points to the problem list, which reads the report,
// in place of the exit status's cause.
// Limitation: on Windows a run longer than a day reads as its remainder.
std::vector<std::string> posixRunAndTell(const std::string &program, const std::string &statusPath,
                                         const CodePage &page, const std::string &reportPath = {});
std::vector<std::string> windowsRunAndTell(const std::string &program, const std::string &statusPath,
                                           const CodePage &page, const std::string &reportPath = {});

// The cause a checked run's end line gives when the checks wrote a report.
inline constexpr int kPosixAbortStatus = 128 + 6;
inline constexpr const char *kCheckedCause = "检查运行发现了错误，详见编辑器下方的错误列表";

} // namespace lanque
