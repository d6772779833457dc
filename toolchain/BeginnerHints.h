#pragma once

#include "Diagnostic.h"
#include "SourceText.h"

#include <span>
#include <vector>

namespace lanque {

// Where a hint's row points: where the fix is. A rule whose place cannot be
// found is passed over.
enum class HintPlace {
    AtMessage,             // where g++ put its message
    AfterPreviousCode,     // just after the code before it (a missing `;` or `)`)
    AtBraceBefore,         // the `}` just before it (one `}` too many)
    AtFirstNote,           // where g++'s first note points (the `(` left open)
    AtEmptyIfBody,         // the stray `;` of an earlier `if (…);`, as g++ warned of it
    BeforeNextFunction,    // the end of the code before the head of a function g++ found
                           // defined inside another (the `}` left out before it)
};

// One row of the hint table: a PCRE2 pattern searched in the message
// and its notes (one line each), and the Chinese text shown. The text may
// use $1…$9 (the pattern's groups) and these values:
//   {char} {instead}  the first odd character in the message and its
//                     English-mode form (see OddCharacter)
//   {noteLine}        the line of the first note that has one
//   {chinese}         the first quoted name, when it holds Chinese
//   {header}          the header of the first quoted name, a C library
//                     function (see CommonNames)
//   {nearName}        the common name nearest the first quoted one, when
//                     nearer than g++'s own `did you mean`
//   {openParens}      how many `(` are left open on the message's line
//                     before its place
//   {streamOperator}  `<<` or `>>`, when the line holds one before the place
//                     and code follows it there
//   {forHead}         `for`, when the place is in the brackets of a `for`
//   {bareCall}        the name of the function the message names, when the
//                     line passes it on called with no arguments: `, cmp()`
// A rule whose text uses a value the diagnostic does not have is passed
// over. With `noteText`, the first note's place gets a row of its own
// (kind Note) with that hint: the other half of a name declared twice.
struct HintRule {
    const char *pattern;
    const char *text;
    HintPlace place = HintPlace::AtMessage;
    const char *noteText = nullptr;
};

// The table, most specific rules first; the first that applies wins.
std::span<const HintRule> beginnerHintRules();

// Gives every diagnostic its hint, moves it where its rule points, and adds
// the rows the rules ask for at their notes.
void addBeginnerHints(std::vector<Diagnostic> &diagnostics, const SourceText &source);

} // namespace lanque
