/*
 * Runs the launch as a chain of steps: the first to fail leaves its message in `problem`, and no
 * later step writes or starts anything. A child that starts joins running_, where polling drops it
 * once it has ended.
 */
#include "InstallerLauncher.h"

#include "InstallerImage.h"
#include "InstallerPlan.h"
#include "LaunchSteps.h"

#include <algorithm>

namespace lanque {

bool InstallerLauncher::start(const TerminalChoice &terminal)
{
    std::string problem;
    std::string folder;
    bool ok = launch::privateFolder(folder, problem);
    // Built even when there is no folder: ok keeps it unused then.
    InstallerPlan plan = makeInstallerPlan(folder, kNativeForm, installerImage());
    if (ok && plan.contents.empty()) {
        problem = "此版本没有附带安装程序。";
        ok = false;
    }
    ok = ok && launch::writeFresh(plan.path, plan.contents, 0700, problem);
    if (ok) {
        ChildProcess child = launch::startShown(terminal, plan.command, plan.path, problem);
        ok = child.started();
        if (ok)
            running_.push_back(child);
    }
    if (!ok && onFailed_)
        onFailed_(problem);
    return ok;
}

void InstallerLauncher::poll()
{
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](ChildProcess &c) { return c.poll().has_value(); }),
                   running_.end());
}

} // namespace lanque
