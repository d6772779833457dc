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

// The editor's folder for what it can make again (the precompiled header
// of the checks), created when missing: $XDG_CACHE_HOME/lanque/, by default
// ~/.cache/lanque/ (Windows: %LOCALAPPDATA%\lanque\).
DataDir userCacheDir();

// The user's own set.ini, read after the one in the program's folder:
// $XDG_CONFIG_HOME/lanque/set.ini, by default ~/.config/lanque/set.ini
// (Windows: %APPDATA%\lanque\set.ini). Nothing is created; empty when
// there is no home folder to put it in.
std::string userSettingsFile();

} // namespace lanque
