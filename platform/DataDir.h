#pragma once

#include <string>

namespace lanque {

struct DataDir {
    std::string path;    // ends in the separator; empty on failure
    std::string error;

    bool ok() const { return !path.empty(); }
};

// The editor's folder for the user's own data, created when missing:
// $XDG_DATA_HOME/lanque/, by default ~/.local/share/lanque/ (Windows: the
// per-user application data folder).
DataDir userDataDir();

} // namespace lanque
