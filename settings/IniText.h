#pragma once

#include <string>
#include <string_view>

namespace lanque {

// The INI text with `key=value` in [section], every other line (comments,
// blank lines, other keys, their order and line ends) kept as it was. The
// key's first line in the section is replaced and any repeat of it dropped;
// a missing key is added after the section's last line, a missing section
// at the end. Section and key names match without regard to ASCII case.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

} // namespace lanque
