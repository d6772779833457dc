#pragma once

#include "CodePage.h"

#include <string>
#include <string_view>

namespace lanque {

// How an INI file is written: by its byte order mark, else in the code page.
enum class IniEncoding { CodePage, Utf8Bom, Utf16Le, Utf16Be };

IniEncoding iniEncodingOf(std::string_view bytes);

// withIniValue on a file's bytes in the file's own encoding: the text
// behind a byte order mark is changed as UTF-8 and written back in its
// encoding, mark included; value is text in `page`.
std::string withIniValueIn(std::string_view bytes, std::string_view section, std::string_view key,
                           std::string_view value, const CodePage &page);

// The INI text with `key=value` in [section], every other line (comments,
// blank lines, other keys, their order and line ends) kept as it was. The
// key's first line in the section is replaced and any repeat of it dropped;
// a missing key is added after the section's last line, a missing section
// at the end. Section and key names match without regard to ASCII case;
// a section name is found by this system's reader's rule (blanks inside
// the brackets count, except on Windows).
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

} // namespace lanque
