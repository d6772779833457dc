#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// Output as a judge reads it: CR LF counts as LF, spaces and tabs at the end
// of a line and blank lines at the end of the text are not compared.
std::vector<std::string> judgeLines(std::string_view text);

struct JudgeComparison {
    enum Outcome { Same, SameLoosely, Different };

    Outcome outcome = Different;
    // For SameLoosely: in Chinese, what the judge's rule let pass.
    std::string note;

    bool passed() const { return outcome != Different; }
};

JudgeComparison compareAsJudge(std::string_view expected, std::string_view actual);

} // namespace lanque
