#pragma once

#include <string>
#include <string_view>

namespace lanque {

// A command's key as the command table writes it: modifiers joined by "+"
// before one key, as in "Ctrl+Shift+S", "Ctrl+=", "Ctrl+-", "F5",
// "Shift+F11". The key is an upper-case letter, a digit, a punctuation
// character or a function key F1-F24.
struct KeyChord {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    std::string key;      // "S", "=", "-", "F5"; empty when the text did not read

    bool valid() const { return !key.empty(); }
    // The function key's number, 0 when the key is none.
    int functionKey() const;

    // Nothing valid for an empty text, an unknown modifier or a missing key.
    static KeyChord read(std::string_view text);
};

} // namespace lanque
