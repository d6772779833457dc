#include "InstallerPlan.h"

namespace lanque {

InstallerPlan makeInstallerPlan(const std::string &directory, ScriptForm form)
{
    if (form == ScriptForm::Windows) {
        std::string path = directory + "lanque.exe";
        return {path, {quoteForBatch(path)}};
    }
    std::string path = directory + "lanque.sh";
    return {path, {"/bin/sh", path}};
}

} // namespace lanque
