/*
 * Puts together the path, bytes and argv from its arguments alone; writing the file and starting
 * it are left to the caller.
 */
#include "InstallerPlan.h"

#include "InstallerScript.h"

namespace lanque {

InstallerPlan makeInstallerPlan(const std::string &directory, ScriptForm form, std::string_view image)
{
    if (form == ScriptForm::Windows) {
        std::string path = directory + (image.empty() ? "lanque.cmd" : "lanque.exe");
        std::string contents = image.empty() ? windowsInstallerScript() : std::string(image);
        return {path, contents, {quoteForBatch(path)}};
    }
    // An empty image gives empty contents here, which the launcher takes as no installer.
    std::string path = directory + "lanque.sh";
    return {path, std::string(image), {"/bin/sh", path}};
}

} // namespace lanque
