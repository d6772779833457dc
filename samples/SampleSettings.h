#pragma once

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

} // namespace lanque
