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

// Writes through a temporary file in the same folder, flushed to disk and
// renamed over the path, so a crash leaves either the old file or the new.
bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string &error);

// Deletes the file; a file that is not there is no error.
bool removeFile(const std::string &path, std::string &error);

// When the file (followed through links) was last written, in the system's
// finest units, comparable only with each other; nothing when it is not
// there.
std::optional<std::int64_t> lastWriteTime(const std::string &path);

} // namespace lanque
