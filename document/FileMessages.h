#pragma once

#include "FileRead.h"
#include "Files.h"

#include <string>

namespace lanque {

// Messages for the user about files, in Chinese (UTF-8), each naming the
// file. Paths are in the system's code page, as every path the editor keeps.
struct FileMessages {
    // The path as UTF-8, for showing.
    static std::string shown(const std::string &path);
    static std::string readFailed(const std::string &path, const FileRead &read);
    static std::string notText(const std::string &path);
    static std::string writeFailed(const std::string &path, const FileWrite &write);
    // A character the file's encoding cannot hold (UTF-8), and its line.
    static std::string lacking(const std::string &path, const std::string &character, int line,
                               const std::string &encoding);
};

} // namespace lanque
