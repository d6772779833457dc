#pragma once

#include "CodePage.h"
#include "Files.h"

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

    // The size brought into kMinSize..kMaxSize.
    static int heldSize(int size) { return size < kMinSize ? kMinSize : size > kMaxSize ? kMaxSize : size; }
    // Reads the files in order, a later file's keys winning.
    static EditorFont read(const std::vector<std::string> &iniPaths, const CodePage &page);
    // Writes face (code-page text) and size into the user's set.ini, keeping
    // its other lines, atomically and in the file's own encoding (a byte
    // order mark kept); creates the file and its folder when missing; the
    // size is held in range (a font dialog offers any). A file that cannot be
    // read is left alone (failure Other); one whose font does not read back
    // as written, because this system's reader cannot read it, is failure
    // Other too.
    static FileWrite save(const std::string &userIniPath, const std::string &face, int size,
                          const CodePage &page = CodePage::system());
};

} // namespace lanque
