/*
 * Gathers the layout settings into FormatOptions and spells those out as the option text
 * callLibrary takes. A style name missing from kStyles becomes empty on the way, and an empty
 * style writes no style line.
 */
#include "FormatOptions.h"

#include "IndentSetting.h"
#include "Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace lanque {

namespace {

// The brace styles of the library a student may name: those that only move
// braces ("1tbs" and "otbs" would add some).
constexpr std::array<std::string_view, 13> kStyles = {
    "allman", "bsd", "java", "attach", "kr", "stroustrup", "whitesmith", "vtk",
    "ratliff", "gnu", "linux", "horstmann", "google",
};

std::string knownStyle(std::string value)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be.
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    // Spaces inside the name go too, so "K R" is found as "kr".
    value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }),
                value.end());
    bool known = std::find(kStyles.begin(), kStyles.end(), value) != kStyles.end();
    return known ? value : std::string();
}

} // namespace

FormatOptions formatOptionsFromSettings(const std::vector<std::string> &iniPaths, const CodePage &page)
{
    IndentOptions indent = indentFromSettings(iniPaths, page);
    FormatOptions options;
    options.tabWidth = indent.tabWidth;
    options.useTabs = indent.useTabs;
    options.style = knownStyle(Settings(iniPaths).value("format", "style", ""));
    return options;
}

std::string libraryOptionText(const FormatOptions &options)
{
    std::string text = "mode=c\n";
    if (!options.style.empty())
        text += "style=" + options.style + "\n";
    text += std::string(options.useTabs ? "indent=tab=" : "indent=spaces=") + std::to_string(options.tabWidth) + "\n";
    // The class-driven callLibrary skips any line its kOptions table lacks, so an option added
    // here needs an entry there as well.
    text += "pad-oper\npad-comma\npad-header\nindent-switches\nindent-col1-comments\n"
            "keep-one-line-blocks\nkeep-one-line-statements\n";
    return text;
}

} // namespace lanque
