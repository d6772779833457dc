#include "SampleJudge.h"

#include "CompileCommand.h"

#include <algorithm>

namespace lanque {

namespace {

// g++ gets room enough for a large template error, and two minutes.
constexpr CaseLimits kCompileLimits{120 * 1000, 16u << 20};

// A problem's memory limit in megabytes, as the runner takes it: at least
// what a program needs to start, at most a terabyte.
std::int64_t memoryKb(std::optional<int> megabytes)
{
    if (!megabytes)
        return 0;
    return std::clamp<std::int64_t>(*megabytes, 16, std::int64_t(1) << 20) * 1024;
}

} // namespace

CaseLimits limitsFor(const SampleSet &set, const SampleSettings &settings)
{
    CaseLimits limits;
    limits.timeMs = set.timeLimitMs.value_or(settings.timeMs);
    limits.outputBytes = static_cast<size_t>(settings.outputKb) * 1024;
    limits.memoryKb = memoryKb(set.memoryLimitMb);
    return limits;
}

SampleBuild buildForSamples(const std::string &sourcePath, const std::string &programPath,
                            const std::atomic<bool> *stop)
{
    CompileCommand compile = makeCompileCommand(sourcePath, programPath);
    CaseLimits limits = kCompileLimits;
    limits.stop = stop;
    CaseRun run = runCase({compile.argv, compile.environment}, {}, limits);
    SampleBuild build;
    build.started = run.end != CaseRun::NotStarted;
    build.built = run.end == CaseRun::Exited && run.exitCode == 0;
    build.log = build.started ? run.output : run.error;
    return build;
}

CaseVerdict judgeSample(const std::string &programPath, const SampleCase &sample, const CaseLimits &limits,
                        const RunFailureExplainer &explainFailure)
{
    return judgeRun(runCase({{programPath}, {}}, sample.input, limits), sample.expected, limits, explainFailure);
}

} // namespace lanque
