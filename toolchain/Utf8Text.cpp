/*
 * Decodes, encodes and measures one UTF-8 character at a time, keeping no state between calls. A
 * caller walks a text by calling decodeAt and moving on by the length it returns, which is at
 * least 1 even for a bad byte, so the walk ends. The code point it gives can go on to displayWidth
 * for its columns or to encode for its bytes.
 */
#include "Utf8Text.h"

#include <array>
#include <utility>

namespace lanque::utf8 {

namespace {

// Blocks g++ draws two columns wide.
constexpr std::array<std::pair<char32_t, char32_t>, 13> kWideBlocks{{
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
    {0x20000, 0x3FFFD},
}};

// 0 marks a byte that can start no character: 0x80 to 0xBF only continue one, 0xC0 and 0xC1 could
// only begin overlong forms, and 0xF5 upwards would pass 0x10FFFF.
size_t sequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

} // namespace

Decoded decodeAt(std::string_view text, size_t pos)
{
    auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = sequenceLength(lead);
    // Tested before the loop so that text[pos + i] stays inside the text; a character cut off by
    // the end counts as one undecodable byte.
    if (length == 0 || pos + length > text.size())
        return {lead, 1, false};
    // The mask keeps the lead byte's own bits. For E4 B8 AD it is 0x7F >> 3 = 0x0F, so code goes
    // 0x4, 0x138, 0x4E2D.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return {lead, 1, false};
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length: a smaller code was written with more bytes than it needs, as in E0 80 80,
    // and is refused like a surrogate half.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {lead, 1, false};
    return {code, length, true};
}

std::string encode(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

int displayWidth(char32_t code)
{
    for (auto [first, last] : kWideBlocks)
        if (code >= first && code <= last)
            return 2;
    return 1;
}

} // namespace lanque::utf8
