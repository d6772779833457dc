/*
 * Scans a message character by character and stops at the first one inside a block of signs, then
 * looks up what to type instead. The blocks alone decide what is odd, so a replacement whose code
 * lies outside them would never be used.
 */
#include "OddCharacter.h"

#include "Utf8Text.h"

#include <array>
#include <utility>

namespace lanque {

namespace {

// Blocks of signs that are not letters.
constexpr std::array<std::pair<char32_t, char32_t>, 9> kOddBlocks{{
    {0x00A0, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x2000, 0x206F},
    {0x2190, 0x22FF}, {0x3000, 0x303F}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF65},
    {0xFFE0, 0xFFEE},
}};

// English-mode forms of odd characters outside the full-width ASCII block.
struct Replacement {
    char32_t code;
    const char *instead;
};
constexpr std::array<Replacement, 16> kReplacements{{
    {0x3000, "空格"}, {0x00A0, "空格"}, {0x3001, ","}, {0x3002, "."},
    {0x201C, "\""}, {0x201D, "\""}, {0x2018, "'"}, {0x2019, "'"},
    {0x300A, "<"}, {0x300B, ">"}, {0x3010, "["}, {0x3011, "]"},
    {0x2026, "..."}, {0x2014, "-"}, {0x00D7, "*"}, {0x00F7, "/"},
}};

constexpr char32_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E, kFullWidthOffset = 0xFEE0;

bool isOdd(char32_t code)
{
    for (auto [first, last] : kOddBlocks)
        if (code >= first && code <= last)
            return true;
    return false;
}

std::string insteadOf(char32_t code)
{
    // The full-width block runs in ASCII order, so one subtraction is enough: U+FF08 less 0xFEE0
    // is 0x28, `(`.
    if (code >= kFullWidthFirst && code <= kFullWidthLast)
        return std::string(1, static_cast<char>(code - kFullWidthOffset));
    for (const Replacement &r : kReplacements)
        if (r.code == code)
            return r.instead;
    // Odd but without a replacement, such as the arrow U+2192.
    return {};
}

} // namespace

std::optional<OddCharacter> findOddCharacter(std::string_view message)
{
    for (size_t pos = 0; pos < message.size();) {
        utf8::Decoded c = utf8::decodeAt(message, pos);
        if (c.valid && isOdd(c.code))
            return OddCharacter{std::string(message.substr(pos, c.length)), insteadOf(c.code)};
        // Invalid bytes are stepped over too; the loop ends only because the decoded length is at
        // least 1.
        pos += c.length;
    }
    return std::nullopt;
}

} // namespace lanque
