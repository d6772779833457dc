/*
 * Joins a text's length with a hash folded in byte by byte, so order counts too.
 */
#include "TextStamp.h"

#include <cstdint>

namespace lanque {

std::string textStamp(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return std::to_string(text.size()) + " " + std::to_string(hash);
}

} // namespace lanque
