#pragma once

#include "CodePage.h"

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

    // Folds in place, in the order above; true when anything changed.
    bool fold(std::string &text) const;
    // Whether fold() would change the text.
    bool needsFolding(std::string_view text) const;

private:
    // Length of the full-width form at pos and its ASCII replacement, or 0.
    std::pair<size_t, char> match(std::string_view text, size_t pos) const;

    CodePage page_;
    std::vector<std::pair<std::string, char>> table_;
};

} // namespace lanque
