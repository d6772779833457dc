#pragma once

#include <string>
#include <string_view>

// Reading and writing single UTF-8 characters, for the compiler messages
// and the source text g++ saw.
namespace lanque::utf8 {

struct Decoded {
    char32_t code = 0;
    size_t length = 1;     // bytes taken; 1 for a byte that starts no valid character
    bool valid = false;
};

// The character that starts at text[pos]; pos must be inside the text.
Decoded decodeAt(std::string_view text, size_t pos);
std::string encode(char32_t code);
// Columns a character takes on g++'s screen: 2 for East Asian wide and
// full-width characters, 1 for everything else.
// Limitation: a table of the common wide blocks, not Unicode's full one.
int displayWidth(char32_t code);

} // namespace lanque::utf8
