#pragma once

#include "SampleCase.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// A problem as the browser extension for programming contests sends it:
// JSON with `name`, `tests` (each `input` and `output`), `timeLimit` in
// milliseconds and `memoryLimit` in megabytes; other fields are ignored.
struct Problem {
    std::string name;
    SampleSet samples;
};

// The most a pushed problem may bring: cases, their bytes together (inputs
// and outputs), and how deep its JSON may nest (a problem needs four).
inline constexpr size_t kMostPushedCases = 100;
inline constexpr size_t kMostPushedCaseBytes = 4u << 20;
inline constexpr int kMostJsonDepth = 32;

// What reading a pushed problem came to: the problem, or nothing with, for
// a problem over the limits above, why it was not taken (Chinese, for the
// user; empty for text that is no problem at all).
struct ProblemReading {
    std::optional<Problem> problem;
    std::string refusal;
};

// Nothing when the text is not such JSON (no object, no tests array, a
// test that is not two strings, nesting past kMostJsonDepth) or brings too
// much. The time limit is read as caseTimeLimit reads it.
ProblemReading readProblem(std::string_view json);
std::optional<Problem> parseProblem(std::string_view json);

} // namespace lanque
