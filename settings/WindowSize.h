#pragma once

#include "CodePage.h"
#include "Files.h"

#include <string>
#include <vector>

namespace lanque {

// The size the user last left the main window at, kept in the user's
// set.ini: section "window", keys "width" and "height", in pixels at 96 DPI.
// None kept, or a size outside kMin..kMax, and the window starts at its
// first size.
struct WindowSize {
    static constexpr int kMinWidth = 300;
    static constexpr int kMinHeight = 200;
    static constexpr int kMax = 16000;

    int width = 0;    // 0: none kept
    int height = 0;

    bool kept() const { return width > 0 && height > 0; }
    // Reads the files in order, a later file's keys winning.
    static WindowSize read(const std::vector<std::string> &iniPaths, const CodePage &page = CodePage::system());
    // Writes the size into the user's set.ini, keeping its other lines (as
    // EditorFont::save does); a size out of range is held to it.
    static FileWrite save(const std::string &userIniPath, int width, int height,
                          const CodePage &page = CodePage::system());
};

} // namespace lanque
