#pragma once

#include "CaseVerdict.h"
#include "SampleCase.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lanque {

// 运行样例 off the window's thread: builds the source once, then judges the
// cases one by one. The window polls progress() from its timer and draws
// it; it never waits. Dropping the batch (closing the window) ends the
// compile or the case under way at once and stops.
class SampleBatch {
public:
    enum Phase { Building, NoCompiler, BuildFailed, Running, Done };

    struct Progress {
        Phase phase = Building;
        std::string buildLog;              // NoCompiler/BuildFailed: why
        std::vector<CaseVerdict> verdicts; // the cases judged so far, in order
    };

    // programPath: where the built program goes (the run folder's).
    SampleBatch(std::string sourcePath, std::string programPath, SampleSet set, CaseLimits limits,
                RunFailureExplainer explainFailure = explainRunFailure);
    SampleBatch(const SampleBatch &) = delete;
    SampleBatch &operator=(const SampleBatch &) = delete;
    ~SampleBatch();

    Progress progress() const;
    bool finished() const;

private:
    void run();
    void setPhase(Phase phase, std::string log = {});

    std::string sourcePath_;
    std::string programPath_;
    SampleSet set_;
    CaseLimits limits_;
    RunFailureExplainer explainFailure_;
    mutable std::mutex mutex_;
    Progress progress_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace lanque
