#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// Where `lanque --test` prints: its results and its one-line refusals,
// UTF-8 (a Windows front end passes its console writer).
struct CommandOutput {
    std::function<void(std::string_view)> out;
    std::function<void(std::string_view)> err;
};

// `lanque --test FILE`: builds FILE as 编译运行 does and runs the samples
// beside it (CaseFolder), printing each case's verdict with its time,
// memory and explanation. Returns 0 when every case passes, 1 when some do
// not, 2 when FILE cannot be read or built (compile errors are printed as
// `lanque --compile` prints them). iniPaths: the set.ini files to read.
int runSampleTestCommand(const std::string &sourcePath, const std::vector<std::string> &iniPaths,
                         const CommandOutput &output);

} // namespace lanque
