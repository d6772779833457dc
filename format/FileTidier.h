#pragma once

#include "FormatOptions.h"

#include <string>

namespace lanque {

// A file's tidied text, as the bytes of a file in its own format.
struct TidiedFile {
    bool ok = false;
    std::string bytes;     // when ok: encoding, byte-order mark and line ends as the file has them
    std::string text;      // when ok: the same text in UTF-8, for a console
    std::string error;     // otherwise: for the user (Chinese, UTF-8, naming the file)
};

// Reads the file as the editor opens it (DocumentFile::open), tidies its
// text and encodes it back; the file itself is left alone.
TidiedFile tidyFile(const std::string &path, const FormatOptions &options);

} // namespace lanque
