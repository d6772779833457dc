#pragma once

#include "CaseRunner.h"

#include <functional>
#include <string>

namespace lanque {

// Says in Chinese why a program ended badly (a crash or a non-zero exit
// status), for the 运行错误 verdict. The run-time explanations of 编译运行
// can be passed in its place, so both say the same.
using RunFailureExplainer = std::function<std::string(const CaseRun &)>;

// The explanation used until then: the signal or status, named.
// Limitation: a short table of the common signals and Windows exception
// codes, nothing read from the program's own messages.
std::string explainRunFailure(const CaseRun &run);

} // namespace lanque
