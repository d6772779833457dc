#pragma once

#include "DifferenceKinds.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The first place where the output differs from what a judge expects, read
// the way a judge reads them (see JudgeComparison), and one Chinese sentence
// that says what is wrong there.
struct Difference {
    DifferenceKind kind = DifferenceKind::None;
    int line = 0;            // from 1; 0 for None and NoOutput
    int column = 0;          // characters from 1; 0 for a whole line
    std::string expected;    // what is shown of each side: a character, a
    std::string actual;      // number or line; an invisible one by its name
    std::string sentence;
};

Difference explainFirstDifference(std::string_view expected, std::string_view actual);

// One row of the side-by-side view of expected and actual output; a side
// past its last line is empty and `present` says which sides have the line.
struct SideBySideRow {
    int line = 0;
    std::string expected;
    std::string actual;
    bool expectedPresent = false;
    bool actualPresent = false;
    bool differs = false;
};

std::vector<SideBySideRow> sideBySide(std::string_view expected, std::string_view actual);

} // namespace lanque
