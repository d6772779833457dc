#pragma once

#include "RunPlan.h"

#include <string>
#include <vector>

namespace lanque {

// Where the carried installer is written and how it is started.
struct InstallerPlan {
    std::string path;                  // lanque.exe / lanque.sh in the folder
    std::vector<std::string> command;  // argv that starts it
};

InstallerPlan makeInstallerPlan(const std::string &directory, ScriptForm form);

} // namespace lanque
