#pragma once

#include "RunPlan.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// Where the carried installer is written, what is written and how it is
// started.
struct InstallerPlan {
    std::string path;                  // lanque.exe / lanque.cmd / lanque.sh in the folder
    std::string contents;              // empty: this build carries no installer
    std::vector<std::string> command;  // argv that starts it
};

// `image` is the installer built into the program. A Windows build that
// carries none writes the installer script (InstallerScript.h) instead.
InstallerPlan makeInstallerPlan(const std::string &directory, ScriptForm form, std::string_view image);

} // namespace lanque
