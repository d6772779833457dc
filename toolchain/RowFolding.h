#pragma once

#include "Diagnostic.h"
#include "SourceText.h"

#include <span>
#include <vector>

namespace lanque {

// What a cause throws off in the rows after it.
enum class CascadeReach {
    NameUses,        // rows on lines that use the name the cause's first group holds
    MatchingRows,    // rows whose message matches `followers`, wherever they are
};

// One kind of mistake that makes g++ report more than itself: a PCRE2
// pattern for the cause's message and what follows from it.
struct CascadeRule {
    const char *cause;
    CascadeReach reach;
    const char *followers = nullptr;
};

std::span<const CascadeRule> cascadeRules();

// Folds the rows a cause throws off under it (into its `cascade`), the
// cause taking the place of the first of them in the list. Messages are
// still g++'s own (English); places are byte columns of the source, as
// g++ gave them.
void foldCascades(std::vector<Diagnostic> &rows, const SourceText &source);

// Moves each error ahead of the warnings before it on its own line: the
// warning is most often what the error brought about.
void putErrorsFirst(std::vector<Diagnostic> &rows);

} // namespace lanque
