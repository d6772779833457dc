#include "SampleRun.h"

#include "CompileCommand.h"
#include "CompileReport.h"
#include "LaunchSteps.h"
#include "SearchPath.h"

namespace lanque {

namespace {

#ifdef _WIN32
constexpr const char *kProgramName = "samples.exe";
#else
constexpr const char *kProgramName = "samples";
#endif

} // namespace

bool SampleRun::start(const std::string &source, const CodePage &page, const SampleSet &set, const CaseLimits &limits)
{
    if (busy())
        return false;
    if (findOnSearchPath(kCompilerProgram).empty()) {
        std::vector<Diagnostic> rows = noCompilerReport();
        if (onProblems_)
            onProblems_(rows);
        if (onFailed_)
            onFailed_(rows.front().hint);
        return false;
    }
    page_ = page;
    if (!prepare(source))
        return false;
    std::string folder = sourcePath_.substr(0, sourcePath_.size() - std::string("samples.cpp").size());
    batch_ = std::make_unique<SampleBatch>(sourcePath_, folder + kProgramName, set, limits);
    buildReported_ = false;
    reported_ = 0;
    return true;
}

// The source in the private folder, no program left from an earlier run.
bool SampleRun::prepare(const std::string &source)
{
    std::string folder, problem;
    bool ok = launch::privateFolder(folder, problem) &&
              launch::writeFresh(folder + "samples.cpp", source, 0600, problem) &&
              launch::removeOld(folder + kProgramName, problem);
    if (!ok && onFailed_)
        onFailed_(problem);
    source_ = source;
    sourcePath_ = folder + "samples.cpp";
    return ok;
}

void SampleRun::poll()
{
    if (!batch_)
        return;
    SampleBatch::Progress progress = batch_->progress();
    if (progress.phase != SampleBatch::Building && !buildReported_)
        buildEnded(progress);
    for (; reported_ < progress.verdicts.size(); ++reported_) {
        if (onVerdict_)
            onVerdict_(static_cast<int>(reported_), progress.verdicts[reported_]);
    }
    if (batch_->finished() && reported_ == batch_->progress().verdicts.size())
        finish();
}

// The compile's rows go to the problem list as 编译运行's do.
void SampleRun::buildEnded(const SampleBatch::Progress &progress)
{
    buildReported_ = true;
    std::vector<Diagnostic> rows = progress.phase == SampleBatch::NoCompiler
                                       ? noCompilerReport()
                                       : diagnoseCompile(progress.buildLog, sourcePath_, source_, page_);
    if (onProblems_)
        onProblems_(rows);
    if (progress.phase == SampleBatch::BuildFailed && onFailed_ && rows.empty())
        onFailed_("编译没有通过，样例没有运行");
}

void SampleRun::finish()
{
    batch_.reset();
    if (onFinished_)
        onFinished_();
}

} // namespace lanque
