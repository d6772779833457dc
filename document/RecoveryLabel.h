#pragma once

#include "TextFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// The file a recovered text belongs to, kept as the recovery store's label
// (RecoveryStore::save), so the next start reopens that file with the text
// that was not saved yet.
struct RecoveryLabel {
    std::string path;      // system code page; never empty
    TextFormat format;

    // The label's text: one key=value line each for the path, encoding,
    // byte-order mark and line end. A text with no file has no label ("").
    static std::string write(const std::string &path, const TextFormat &format);
    // The file of a label; nothing for "" or a label that does not read,
    // such as one whose path holds a NUL (%00).
    static std::optional<RecoveryLabel> read(std::string_view label);
};

} // namespace lanque
