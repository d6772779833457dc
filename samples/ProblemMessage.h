#pragma once

#include "SampleCase.h"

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

// Nothing when the text is not such JSON (no object, no tests array, a
// test that is not two strings).
std::optional<Problem> parseProblem(std::string_view json);

} // namespace lanque
