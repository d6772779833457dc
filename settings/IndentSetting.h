#pragma once

#include "AutoIndenter.h"
#include "CodePage.h"

#include <string>
#include <vector>

namespace lanque {

// The indentation named in set.ini, section "edit": key "tabwidth" (1-16
// columns, read as a number like the font size; anything else gives 4) and
// key "usetabs" (1/yes/true/on or 0/no/false/off; anything else gives tabs).
IndentOptions indentFromSettings(const std::vector<std::string> &iniPaths, const CodePage &page);

} // namespace lanque
