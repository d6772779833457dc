#pragma once

#include "TextFormat.h"

#include <string>
#include <string_view>

namespace lanque {

// The edit box's text as the bytes of a file in a format.
struct EncodedText {
    bool ok = false;
    std::string bytes;     // when ok
    std::string lacking;   // otherwise: the first character the encoding
                           // cannot hold (UTF-8)
    int line = 0;          // and its line, counted from 1
};

// Converts UTF-8 text to the format's encoding, a byte-order mark first
// when the format has one; the line ends stay as they are. A character the
// encoding cannot hold is never replaced: the result says which it is, and
// holds no bytes. UTF-8 text is taken byte for byte.
// Limitation: finding the lacking character converts one character at a
// time, which is slow on a text of many megabytes (only on that failure).
EncodedText encodeText(std::string_view text, const TextFormat &format);

} // namespace lanque
