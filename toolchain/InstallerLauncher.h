#pragma once

#include "ChildProcess.h"
#include "Terminal.h"

#include <functional>
#include <string>
#include <vector>

namespace lanque {

// Writes the carried installer to the private temporary folder and starts
// it in a console without waiting; each call starts one more. When the file
// cannot be written (or this build carries none) nothing is started and the
// failed callback says why (UTF-8). The front end calls poll() now and then
// while watching() so ended installers are waited for (no zombies).
class InstallerLauncher {
public:
    void setOnFailed(std::function<void(const std::string &message)> onFailed) { onFailed_ = std::move(onFailed); }

    bool start(const TerminalChoice &terminal);
    bool watching() const { return !running_.empty(); }
    void poll();

private:
    std::vector<ChildProcess> running_;
    std::function<void(const std::string &)> onFailed_;
};

} // namespace lanque
