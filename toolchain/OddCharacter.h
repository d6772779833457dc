#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// A character that cannot stand in code, typically punctuation an input
// method typed in Chinese mode, with what to type instead.
struct OddCharacter {
    std::string text;      // the character, UTF-8
    std::string instead;   // its English-mode form; empty when there is no one
};

// The first such character in a (UTF-8) compiler message: full-width forms,
// CJK punctuation, typographic quotes and dashes, no-break and ideographic
// spaces, and similar signs. Chinese letters are not odd: they may name
// things in code.
std::optional<OddCharacter> findOddCharacter(std::string_view message);

} // namespace lanque
