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
    if (busy() || compilerMissing() || !prepare(source))
        return false;
    page_ = page;
    batch_ = std::make_unique<SampleBatch>(sourcePath_, programPath_, set, limits);
    buildReported_ = false;
    reported_ = 0;
    return true;
}

// As for 编译运行: without a g++ on the search path nothing is written or
// run, and the user is told how to install one.
bool SampleRun::compilerMissing()
{
    if (!findOnSearchPath(kCompilerProgram).empty())
        return false;
    std::vector<Diagnostic> rows = noCompilerReport();
    if (onProblems_)
        onProblems_(rows);
    if (onFailed_)
        onFailed_(rows.front().hint);
    return true;
}

// The source in the private folder, no program left from an earlier run.
bool SampleRun::prepare(const std::string &source)
{
    std::string folder, problem;
    bool ok = launch::privateFolder(folder, problem);
    source_ = source;
    sourcePath_ = folder + "samples.cpp";
    programPath_ = folder + kProgramName;
    ok = ok && launch::writeFresh(sourcePath_, source, 0600, problem) && launch::removeOld(programPath_, problem);
    if (!ok && onFailed_)
        onFailed_(problem);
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
