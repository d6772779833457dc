#pragma once

#include <string>
#include <string_view>

namespace lanque {

enum class LineEnd { CrLf, Lf, Cr };

// The bytes of a line end.
std::string_view lineEndBytes(LineEnd lineEnd);

// How a text file is written: the encoding its bytes are in, whether it
// starts with a UTF-8 byte-order mark, and the line end Enter inserts. The
// text itself keeps whatever line ends it has; saving never changes them.
struct TextFormat {
    static constexpr std::string_view kUtf8 = "UTF-8";

    // "UTF-8", or the name of a code page as CodePage::named takes it
    // ("GB18030", "GBK", ...).
    std::string encoding = std::string(kUtf8);
    bool bom = false;        // UTF-8 only
    LineEnd lineEnd = LineEnd::CrLf;

    bool isUtf8() const { return encoding == kUtf8; }
    bool operator==(const TextFormat &) const = default;

    // The format of a text that has no file yet, on every system: UTF-8
    // without a byte-order mark, with the edit box's own line end, CR LF.
    static TextFormat forNewText();
};

} // namespace lanque
