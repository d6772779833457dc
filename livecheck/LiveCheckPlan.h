#pragma once

#include "CodePage.h"
#include "Diagnostic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lanque {

// One run of g++ as plain data: its words, the variables set for it alone,
// the bytes it gets on standard input and the limits it is held to.
struct CheckCommand {
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> argv;
    std::string input;
    int timeLimitSeconds = 60;
    std::uint64_t memoryLimitBytes = std::uint64_t(2) << 30;
};

// The options 编译运行 gives g++ besides the source and the program: read
// from makeCompileCommand, so both always compile alike.
std::vector<std::string> compileFlags();

// `g++ -fsyntax-only FLAGS -x c++ -` over the text (bytes in the code page
// 编译运行 compiles in), in the C locale and under 编译运行's limits.
// pchFolder, when not empty, is searched first for headers: a folder
// holding bits/stdc++.h.gch (PchPlan) that g++ takes in place of
// <bits/stdc++.h> when the flags match, and passes over otherwise.
CheckCommand makeLiveCheckCommand(std::string text, const std::string &pchFolder = {});

// The rows a check's output gives for the text it checked, as 编译运行's
// problem list shows them (columns in UTF-8).
std::vector<Diagnostic> liveCheckRows(std::string_view output, const CheckCommand &command, const CodePage &page);

// Whether the text asks for the header PchPlan precompiles.
bool includesWholeLibrary(std::string_view text);

} // namespace lanque
