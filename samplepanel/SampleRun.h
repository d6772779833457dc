#pragma once

#include "CaseVerdict.h"
#include "CodePage.h"
#include "Diagnostic.h"
#include "SampleBatch.h"
#include "SampleCase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lanque {

// 运行样例 for a window: writes the text into the private temporary folder,
// then builds and judges it on a SampleBatch's thread; the window calls
// poll() from its timer (about every kPollMs) while busy() and hears of each
// verdict as it comes. The callbacks run inside start() or poll(), on the
// window's thread. One run at a time.
// Limitation: a compile that succeeds clears the problem list; its warnings
// are not shown (SampleBatch keeps g++'s output only when it fails).
class SampleRun {
public:
    static constexpr int kPollMs = 50;

    void setOnVerdict(std::function<void(int row, const CaseVerdict &)> onVerdict) { onVerdict_ = std::move(onVerdict); }
    // Rows for the problem list: the compile's errors and warnings (none
    // when it was clean), or how to install a missing compiler.
    void setOnProblems(std::function<void(const std::vector<Diagnostic> &)> onProblems)
    {
        onProblems_ = std::move(onProblems);
    }
    // Why nothing was run, for a message box (UTF-8).
    void setOnFailed(std::function<void(const std::string &)> onFailed) { onFailed_ = std::move(onFailed); }
    void setOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }

    bool busy() const { return batch_ != nullptr; }
    // Starts a run of the cases on the source (bytes in `page`). False when
    // a run is under way or nothing could be started.
    bool start(const std::string &source, const CodePage &page, const SampleSet &set, const CaseLimits &limits);
    void poll();

private:
    bool compilerMissing();
    bool prepare(const std::string &source);
    void buildEnded(const SampleBatch::Progress &progress);
    void finish();

    std::unique_ptr<SampleBatch> batch_;
    std::string source_;
    std::string sourcePath_;
    std::string programPath_;
    CodePage page_ = CodePage::utf8();
    bool buildReported_ = false;
    size_t reported_ = 0;
    std::function<void(int, const CaseVerdict &)> onVerdict_;
    std::function<void(const std::vector<Diagnostic> &)> onProblems_;
    std::function<void(const std::string &)> onFailed_;
    std::function<void()> onFinished_;
};

} // namespace lanque
