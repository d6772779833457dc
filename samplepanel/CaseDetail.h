#pragma once

#include "CaseVerdict.h"
#include "DifferenceExplainer.h"
#include "SampleCase.h"

#include <optional>
#include <string>
#include <vector>

namespace lanque {

// What the panel shows below the list for the selected case: the verdict's
// sentence, and expected beside actual output, line by line, with the first
// line that differs marked.
struct CaseDetail {
    std::string explanation;             // empty until the case has run
    std::vector<SideBySideRow> lines;    // only once the case has run
    int firstDifference = -1;            // index into lines; -1: none
};

CaseDetail caseDetail(const SampleCase &sample, const std::optional<CaseVerdict> &verdict);

// A line as the side-by-side view shows it: a tab, \r and other characters
// a beginner cannot see are written by their names, so a difference made of
// them can be seen.
std::string shownLine(const std::string &line);

} // namespace lanque
