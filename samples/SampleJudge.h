#pragma once

#include "CaseVerdict.h"
#include "SampleCase.h"
#include "SampleSettings.h"

#include <string>

namespace lanque {

// The steps of 运行样例 that the window's worker thread and `lanque --test`
// share: build once with the flags of 编译运行, then judge case by case.

// The limits of every case of the set: the problem's time limit, else
// set.ini's; set.ini's output cap; the problem's memory limit (16 MB to 1 TB).
CaseLimits limitsFor(const SampleSet &set, const SampleSettings &settings);

struct SampleBuild {
    bool started = false;   // false: no compiler (log says why)
    bool built = false;
    std::string log;        // what g++ printed
};

// Compiles sourcePath into programPath as 编译运行 does (CompileCommand);
// a `stop` that turns true ends the compile (see CaseLimits).
SampleBuild buildForSamples(const std::string &sourcePath, const std::string &programPath,
                            const std::atomic<bool> *stop = nullptr);

// Runs the built program on one case and judges what it printed.
CaseVerdict judgeSample(const std::string &programPath, const SampleCase &sample, const CaseLimits &limits,
                        const RunFailureExplainer &explainFailure = explainRunFailure);

} // namespace lanque
