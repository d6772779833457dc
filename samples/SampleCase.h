#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lanque {

// One sample: what the program reads and what a judge expects it to print,
// both UTF-8 bytes as the user typed them.
struct SampleCase {
    std::string input;
    std::string expected;
};

// The samples of one text, with the problem's own limits when it has them
// (a problem from the browser does; else set.ini's apply).
struct SampleSet {
    std::vector<SampleCase> cases;
    std::optional<int> timeLimitMs;
    std::optional<int> memoryLimitMb;
};

} // namespace lanque
