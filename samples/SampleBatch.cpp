/*
 * Builds and judges on a thread that the constructor starts, while other threads read copies of
 * progress_ taken under mutex_. The phase goes from Building to NoCompiler or BuildFailed, or to
 * Running and then Done.
 */
#include "SampleBatch.h"

#include "SampleJudge.h"

namespace lanque {

// thread_ is declared last in the class, so the members run() uses are all constructed before it
// starts.
SampleBatch::SampleBatch(std::string sourcePath, std::string programPath, SampleSet set, CaseLimits limits,
                         RunFailureExplainer explainFailure)
    : sourcePath_(std::move(sourcePath)), programPath_(std::move(programPath)), set_(std::move(set)),
      limits_(limits), explainFailure_(std::move(explainFailure)), thread_([this] { run(); })
{
}

SampleBatch::~SampleBatch()
{
    // The build and the cases hold a pointer to this flag, so setting it before the join keeps the
    // wait short.
    stopping_ = true;
    thread_.join();
}

SampleBatch::Progress SampleBatch::progress() const
{
    std::lock_guard lock(mutex_);
    return progress_;
}

bool SampleBatch::finished() const
{
    Phase phase = progress().phase;
    return phase != Building && phase != Running;
}

void SampleBatch::setPhase(Phase phase, std::string log)
{
    std::lock_guard lock(mutex_);
    progress_.phase = phase;
    if (!log.empty())
        progress_.buildLog = std::move(log);
}

void SampleBatch::run()
{
    CaseLimits limits = limits_;
    limits.stop = &stopping_;
    SampleBuild build = buildForSamples(sourcePath_, programPath_, &stopping_);
    if (!build.built) {
        setPhase(build.started ? BuildFailed : NoCompiler, build.log);
        return;
    }
    setPhase(Running);
    for (size_t i = 0; i < set_.cases.size() && !stopping_; ++i) {
        CaseVerdict verdict = judgeSample(programPath_, set_.cases[i], limits, explainFailure_);
        // Locked only after judging, so progress() does not wait for a running case.
        std::lock_guard lock(mutex_);
        progress_.verdicts.push_back(std::move(verdict));
    }
    setPhase(Done);
}

} // namespace lanque
