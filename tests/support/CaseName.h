#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace lanque::test {

// A test name for one case of a parameterised suite: its number, then the
// ASCII letters and digits of a text that tells the case apart (other
// characters become single underscores), so ctest lists "3_if_a_b" rather
// than the case's bytes.
inline std::string caseName(size_t index, std::string_view text)
{
    constexpr size_t kMaxLetters = 32;
    std::string name = std::to_string(index) + "_";
    for (unsigned char c : text) {
        if (name.size() > kMaxLetters)
            break;
        bool letter = c < 0x80 && std::isalnum(c);
        if (letter)
            name += static_cast<char>(c);
        else if (name.back() != '_')
            name += '_';
    }
    while (name.back() == '_')
        name.pop_back();
    return name;
}

} // namespace lanque::test
