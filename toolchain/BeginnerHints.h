#pragma once

#include "Diagnostic.h"
#include "SourceText.h"

#include <span>
#include <vector>

namespace lanque {

// Where a hint points.
enum class HintPlace {
    AtMessage,           // where g++ put its message
    AfterPreviousText,   // just after the text before it (a missing `;`)
};

// One row of the hint table: an ECMAScript pattern searched in the message
// and its notes (one line each), and the Chinese text shown. The text may
// use $1…$9 (the pattern's groups), {char} and {instead} (the first odd
// character in the message and its English-mode form, see OddCharacter) and
// {noteLine} (the line of the first note that has one); a rule whose text
// uses a value the diagnostic does not have is passed over.
struct HintRule {
    const char *pattern;
    const char *text;
    HintPlace place = HintPlace::AtMessage;
};

// The table, most specific rules first; the first that applies wins.
std::span<const HintRule> beginnerHintRules();

// Gives every diagnostic its hint, and moves it where its rule points.
void addBeginnerHints(std::vector<Diagnostic> &diagnostics, const SourceText &source);

} // namespace lanque
