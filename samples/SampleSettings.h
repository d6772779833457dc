#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lanque {

// set.ini's [samples] section: `time` (milliseconds a case may run, default
// 1000), `output` (kilobytes it may print, default 1024), `listen` (0 turns
// the browser listener off) and `port` (default 10045, the port the browser
// extension for programming contests sends problems to). A value that is
// not a positive number gives the default.
struct SampleSettings {
    int timeMs = 1000;
    int outputKb = 1024;
    bool listen = true;
    int port = 10045;
};

SampleSettings sampleSettingsFrom(const std::vector<std::string> &iniPaths);

// The longest time a case may be given, by set.ini or by a problem: an hour.
inline constexpr int kMostCaseTimeMs = 3600 * 1000;

// A problem's own time limit (a pushed one's `timeLimit`, limits.ini's
// `time`) as a case's: a fraction of a millisecond is rounded up, never down
// to no time at all, and a limit past kMostCaseTimeMs becomes that. Nothing
// for a limit that is not a positive number (the settings' then applies).
std::optional<int> caseTimeLimit(double ms);

} // namespace lanque
