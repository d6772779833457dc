#pragma once

#include "TextFormat.h"

#include <string>
#include <string_view>

namespace lanque {

// A file's bytes made into the edit box's UTF-8 text, and the format to
// write it back in.
struct DecodedText {
    bool ok = false;       // false: the bytes are no text (NUL bytes, or
                           // neither UTF-8 nor the ANSI code page)
    std::string text;      // UTF-8, line ends as they were
    TextFormat format;
};

extern const std::string_view kUtf8Bom;

// Valid UTF-8 (after an optional byte-order mark) is taken as UTF-8;
// anything else as the ANSI code page (CodePage::ansi), provided it
// converts back to the very same bytes, so saving an unchanged text gives
// back the file. The line end is the file's commonest; `fallback` when it
// has none.
DecodedText decodeText(std::string_view bytes, LineEnd fallback);

// The commonest line end in the text (CR LF, then LF, then CR on a tie);
// `fallback` when there is none.
LineEnd detectLineEnd(std::string_view text, LineEnd fallback);

// Whether the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

} // namespace lanque
