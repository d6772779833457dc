/*
 * Reads one on/off key, where only four words mean off, so a misspelt value counts as on.
 */
#include "LiveCheckSetting.h"

#include "Settings.h"

#include <algorithm>
#include <cctype>

namespace lanque {

bool liveCheckFromSettings(const std::vector<std::string> &iniPaths)
{
    std::string value = Settings(iniPaths).value("check", "live", "1");
    // Blanks go from the whole value, not just its ends, so "o f f" also means off.
    value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }),
                value.end());
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value != "0" && value != "no" && value != "off" && value != "false";
}

} // namespace lanque
