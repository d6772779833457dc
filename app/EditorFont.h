#pragma once

#include "CodePage.h"

#include <string>

namespace lanque {

// The editor font named in set.ini: section "font", key "size" (default 15)
// and key "font" (default 黑体). The face is text in the code page.
struct EditorFont {
    std::string face;
    int size = 15;

    static EditorFont read(const std::string &iniPath, const CodePage &page);
};

} // namespace lanque
