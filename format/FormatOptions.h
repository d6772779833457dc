#pragma once

#include "CodePage.h"

#include <string>
#include <vector>

namespace lanque {

// How 整理代码 lays a text out. The indentation is the editor's own; the
// brace style is the student's unless set.ini names one.
struct FormatOptions {
    std::string style;     // a brace style the library knows, or empty: braces stay put
    int tabWidth = 4;
    bool useTabs = true;

    bool operator==(const FormatOptions &) const = default;
};

// set.ini: [format] style (one of the library's style names, such as
// "allman", "java", "kr", "stroustrup", "gnu", "linux", "google", but none
// that adds braces; any other value keeps the braces where they are), [edit] tabwidth and usetabs as
// indentFromSettings reads them.
FormatOptions formatOptionsFromSettings(const std::vector<std::string> &iniPaths, const CodePage &page);

// The options in the library's own option text: the indentation, spaces
// around operators, after commas and after if/for/while, case labels
// indented in a switch, comments in column 1 indented like code, and lines
// never joined or split except by a chosen brace style.
std::string libraryOptionText(const FormatOptions &options);

} // namespace lanque
