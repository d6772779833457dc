#pragma once

#include "CodePage.h"

#include <string>
#include <vector>

namespace lanque {

// The editor font named in set.ini: section "font", key "size" (default 15)
// and key "font" (default 黑体). The face is text in the code page. A size
// outside kMinSize..kMaxSize is brought to the nearer end, with a warning.
struct EditorFont {
    static constexpr int kMinSize = 6;
    static constexpr int kMaxSize = 72;

    std::string face;
    int size = 15;
    std::vector<std::string> warnings;   // for the user, in UTF-8

    static EditorFont read(const std::string &iniPath, const CodePage &page);
};

} // namespace lanque
