/*
 * Passes the configured terminal to chooseTerminal, leaving the optional unset when the key is
 * absent so that an empty value stays distinct.
 */
#include "TerminalSetting.h"

#include "Settings.h"

namespace lanque {

TerminalChoice terminalFromSettings(const std::vector<std::string> &iniPaths)
{
    Settings settings(iniPaths);
    std::optional<std::string> setting;
    if (settings.has("run", "terminal"))
        setting = settings.value("run", "terminal", "");
    return chooseTerminal(setting, haveDisplay(), isOnPath, realProgramName);
}

} // namespace lanque
