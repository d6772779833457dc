#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// Writes the whole file, creating or truncating it, with the given mode for
// a new file; never follows a symbolic link at the path. On failure returns
// false with the reason in `error`.
bool writeWholeFile(const std::string &path, std::string_view bytes, unsigned mode, std::string &error);

// Writes through a temporary file in the same folder (mode 0600), flushed
// to disk and renamed over the path, so a crash leaves either the old file
// or the new. The temporary file has no name until just before the rename
// where the file system allows; else, and for that moment, a short name
// starting ".lanque-save-" and the process id, removed by a later save in
// the folder once that process is gone. A caller writing many files into
// one folder passes lookForDebris false and calls removeSaveDebris once.
bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string &error,
                         bool lookForDebris = true);

// Removes from the folder (with a trailing separator) the temporary files
// of saves whose process is gone; those of running saves stay.
void removeSaveDebris(const std::string &folder);

// Why writing a user's file failed, so the front end can say it in the
// user's words; `detail` holds the system's own text.
struct FileWrite {
    enum Failure { None, ReadOnly, NoPermission, NoSpace, NoFolder, NotRegular, Other };

    Failure failure = None;
    std::string detail;

    bool ok() const { return failure == None; }
};

// Replaces a user's file with the bytes, as writeFileAtomically does, but
// treating it as a document: a link is followed and its target replaced (the
// link stays a link), the target keeps its permissions (set-ID bits too) and
// owner, a new file gets the usual ones (0666 less the umask). Where a new
// file would change what the old one was (other hard links to it, an owner
// we cannot give a file, a folder we may not write) the file is written in
// place instead, its space reserved first. A file without any write
// permission is refused as read-only. On a failure before the rename the
// old file is untouched and no temporary file remains.
FileWrite replaceFileContents(const std::string &path, std::string_view bytes);

// Creates the folder and any missing parents (mode 0700 for what it creates
// on POSIX); an existing folder is no error.
bool makeFolders(const std::string &path, std::string &error);

// Deletes the file; a file that is not there is no error.
bool removeFile(const std::string &path, std::string &error);

// When the file (followed through links) was last written, in the system's
// finest units, comparable only with each other; nothing when it is not
// there.
std::optional<std::int64_t> lastWriteTime(const std::string &path);

} // namespace lanque
