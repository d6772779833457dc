#pragma once

#include "CodePage.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lanque {

// Turns the full-width punctuation a Chinese input method produces into the
// ASCII a compiler expects: “ ” to ", ， to ',', ； to ';', （ to '(', ） to ')'.
// Each replacement swaps one character for one character, so character
// indexes are the same before and after folding.
class PunctuationFolder {
public:
    explicit PunctuationFolder(const CodePage &page);

    // One full-width character found in a text.
    struct Mark {
        size_t position;
        size_t length;
        char ascii;
    };

    // Every full-width mark of the text, first to last.
    std::vector<Mark> find(std::string_view text) const;
    // Folds in place; true when anything changed.
    bool fold(std::string &text) const;
    // Whether fold() would change the text.
    bool needsFolding(std::string_view text) const;

    // Where the character after the one at pos starts. ASCII bytes are whole
    // characters in every code page used, and the most common ones: they
    // skip the code page's own measure.
    size_t nextChar(std::string_view text, size_t pos) const
    {
        return static_cast<unsigned char>(text[pos]) < 0x80 ? pos + 1 : pos + page_.charLength(text, pos);
    }

private:
    // The full-width form starting at pos as a mark; length 0 when none.
    Mark match(std::string_view text, size_t pos) const;

    CodePage page_;
    std::vector<std::pair<std::string, char>> table_;
    std::array<bool, 256> leads_{};   // the first bytes of the full-width forms
};

} // namespace lanque
