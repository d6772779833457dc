#pragma once

#include <string>
#include <string_view>

namespace lanque {

// What ties something kept beside a text to that exact text: its size and
// 64-bit FNV-1a checksum, as "SIZE HASH". Not a cryptographic hash: it tells
// a text changed elsewhere from the one kept, no more.
std::string textStamp(std::string_view text);

} // namespace lanque
