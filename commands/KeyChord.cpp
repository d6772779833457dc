/*
 * Reads key texts such as "Ctrl+Shift+S" into modifier flags and a key. read() splits the text,
 * then checks the modifiers and the key; one bad part gives an empty, invalid chord.
 */
#include "KeyChord.h"

#include <cctype>

namespace lanque {

namespace {

// A single character must be visible and not lower-case, so "s" and a space fail. Anything longer
// must be a function key.
bool isKey(std::string_view key)
{
    if (key.size() == 1)
        return std::isgraph(static_cast<unsigned char>(key[0])) && !std::islower(static_cast<unsigned char>(key[0]));
    KeyChord chord;
    chord.key = std::string(key);
    return chord.functionKey() != 0;
}

// Sets the modifier a word names; false for any other word.
bool setModifier(KeyChord &chord, std::string_view word)
{
    bool *flag = word == "Ctrl" ? &chord.ctrl : word == "Shift" ? &chord.shift : word == "Alt" ? &chord.alt : nullptr;
    if (flag)
        *flag = true;
    return flag != nullptr;
}

} // namespace

int KeyChord::functionKey() const
{
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F')
        return 0;
    int number = 0;
    for (char c : std::string_view(key).substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        // "F12" gives 1, then 1 * 10 + 2 = 12; "F25" is out of range and gives 0.
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 24 ? number : 0;
}

// The last "+" that is not the key itself splits the modifiers off.
KeyChord KeyChord::read(std::string_view text)
{
    KeyChord chord;
    // The search skips the last character, so "Ctrl++" splits at index 4 and leaves "+" as the
    // key.
    size_t split = text.size() >= 2 ? text.rfind('+', text.size() - 2) : std::string_view::npos;
    std::string_view key = split == std::string_view::npos ? text : text.substr(split + 1);
    std::string_view modifiers = split == std::string_view::npos ? std::string_view() : text.substr(0, split);
    while (!modifiers.empty()) {
        size_t plus = modifiers.find('+');
        // Returns a fresh chord, dropping flags already set by earlier words.
        if (!setModifier(chord, modifiers.substr(0, plus)))
            return {};
        modifiers = plus == std::string_view::npos ? std::string_view() : modifiers.substr(plus + 1);
    }
    if (!isKey(key))
        return {};
    chord.key = std::string(key);
    return chord;
}

} // namespace lanque
