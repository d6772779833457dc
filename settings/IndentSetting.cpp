/*
 * Turns two ini keys into indentation options. It starts from the defaults of IndentOptions and
 * overwrites a field only when the file gives a usable value, so one bad key leaves the other in
 * effect.
 */
#include "IndentSetting.h"

#include "NumberText.h"
#include "Settings.h"

#include <algorithm>
#include <cctype>

namespace lanque {

namespace {

constexpr int kMinTabWidth = 1;
constexpr int kMaxTabWidth = 16;

std::string lowered(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-ASCII text can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool readSwitch(const std::string &value, bool defaultValue)
{
    std::string word = lowered(value);
    if (word == "1" || word == "yes" || word == "true" || word == "on")
        return true;
    if (word == "0" || word == "no" || word == "false" || word == "off")
        return false;
    return defaultValue;
}

} // namespace

IndentOptions indentFromSettings(const std::vector<std::string> &iniPaths, const CodePage &page)
{
    Settings settings(iniPaths);
    IndentOptions options;
    int width = readLeadingNumber(settings.value("edit", "tabwidth", ""), page);
    if (width >= kMinTabWidth && width <= kMaxTabWidth)
        options.tabWidth = width;
    // The current default goes in as the fallback, so an unknown word such as "maybe" changes
    // nothing.
    options.useTabs = readSwitch(settings.value("edit", "usetabs", ""), options.useTabs);
    return options;
}

} // namespace lanque
