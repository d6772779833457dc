#pragma once

#include <string>

namespace lanque {

// The per-user folder where the editor writes the files it runs (the
// program's source, scripts, the compiled program, the installer). Only the
// user may write there, so nobody else can plant a file the editor runs.
struct PrivateDir {
    std::string path;    // ends in the platform's separator; empty on failure
    std::string error;   // why there is none, for the user
    std::string passedOver;  // why the usual folder was not used, if it was not

    bool ok() const { return !path.empty(); }
};

// POSIX: $XDG_RUNTIME_DIR/lanque/ when that variable is set to an absolute
// path, else /tmp/lanque-<uid>/; created with mode 0700. An existing one is
// refused if it is a symbolic link, not a folder, not the user's own, or
// writable by group or others; then a fresh folder made with mkdtemp in
// /tmp serves instead, the same one for the rest of the process.
// Windows: the user's temporary-files folder.
PrivateDir privateTempDir();

#ifndef _WIN32
// POSIX: why the folder is not safe as that user's private folder (a link,
// not a folder, someone else's, writable by group or others); empty when
// it is safe. privateTempDir asks it for the user running the editor.
std::string unsafeFolderReason(const std::string &path, unsigned user);
#endif

} // namespace lanque
