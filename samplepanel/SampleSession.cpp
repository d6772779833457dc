#include "SampleSession.h"

#include "CaseFolder.h"
#include "FileFlow.h"
#include "SampleJudge.h"
#include "Utf8Text.h"

#include <cstdio>

namespace lanque {

namespace {

constexpr size_t kMostNameBytes = 120;

// The problem's name cut to a line's width, at a character's edge.
std::string shortName(const std::string &name)
{
    size_t end = 0;
    while (end < name.size()) {
        size_t next = end + utf8::decodeAt(name, end).length;
        if (next > kMostNameBytes)
            return name.substr(0, end) + "…";
        end = next;
    }
    return name;
}

std::string offerText(const Problem &problem)
{
    std::string name = problem.name.empty() ? std::string() : "“" + shortName(problem.name) + "”";
    return "收到浏览器发来的题目" + name + "（" + std::to_string(problem.samples.cases.size()) +
           " 个样例）：“打开题目”在新文本中打开它";
}

} // namespace

SampleSession::SampleSession(FileFlow &files, std::function<std::string()> sourceText, CodePage page)
    : files_(files), sourceText_(std::move(sourceText)), page_(std::move(page))
{
    files_.setOnSavedElsewhere([this](const std::string &from, const std::string &to) { savedElsewhere(from, to); });
    run_.setOnVerdict([this](int row, const CaseVerdict &verdict) { model_.setVerdict(row, verdict); });
}

void SampleSession::keepUntitledBeside(const std::string &recoveryPath)
{
    recoveryPath_ = recoveryPath;
    followed_ = false;
    followText();
}

std::string SampleSession::folderForText() const
{
    const std::string &path = files_.path();
    if (!path.empty())
        return caseFolderFor(path);
    return recoveryPath_.empty() ? std::string() : caseFolderFor(recoveryPath_);
}

// Called on every title change: only a change of file loads other cases.
void SampleSession::followText()
{
    if (followed_ && followedPath_ == files_.path())
        return;
    followed_ = true;
    followedPath_ = files_.path();
    model_.showFolder(folderForText());
}

// The first 保存 of a new text moves its cases from beside the recovery
// file; 另存为 copies them, so the old file keeps its own.
void SampleSession::savedElsewhere(const std::string &from, const std::string &to)
{
    followedPath_ = to;
    followed_ = true;
    if (!model_.keepIn(caseFolderFor(to), from.empty()))
        std::fprintf(stderr, "lanque: %s\n", model_.saveError().c_str());
}

bool SampleSession::choose(PanelAction action, const PanelAsking &ask)
{
    if (run_.busy())
        return true;
    if (action == PanelAction::OpenOffer)
        return openOffer();
    if (action == PanelAction::DropOffer) {
        dropOffer();
        return true;
    }
    return model_.choose(action, ask);
}

void SampleSession::runSamples(const std::vector<std::string> &settingsFiles)
{
    if (model_.cases().cases.empty())
        model_.showEmpty();
    if (run_.busy() || model_.cases().cases.empty())
        return;
    model_.clearVerdicts();
    const SampleSet &set = model_.cases();
    run_.start(sourceText_(), page_, set, limitsFor(set, sampleSettingsFrom(settingsFiles)));
}

void SampleSession::listenOn(int port)
{
    listener_ = std::make_unique<ProblemListener>();
    ListenSocket::Outcome outcome = listener_->start(port);
    if (outcome != ListenSocket::Listening)
        listener_.reset();
    setNotice(ProblemListener::notice(outcome, port));
}

void SampleSession::poll()
{
    run_.poll();
    if (!model_.savedInBackground())
        std::fprintf(stderr, "lanque: %s\n", model_.saveError().c_str());
    if (listener_)
        takeOffers();
}

// The newest problem received becomes the offer; one refused is a notice.
void SampleSession::takeOffers()
{
    for (std::string &refusal : listener_->takeRefusals())
        setNotice(std::move(refusal));
    std::vector<Problem> problems = listener_->takeProblems();
    if (problems.empty())
        return;
    offer_ = std::move(problems.back());
    model_.showOffer(offerText(*offer_));
}

// A new text of no file holds the problem's cases; an unsaved text is
// asked about first, as 打开 does, and stays (with the offer) on 取消.
bool SampleSession::openOffer()
{
    if (!offer_ || !files_.mayDiscard())
        return true;
    Problem problem = std::move(*offer_);
    dropOffer();
    files_.startNew();
    files_.suggestName(page_.fromUtf8(problem.name));
    followText();
    model_.replaceCases(std::move(problem.samples));
    return true;
}

void SampleSession::dropOffer()
{
    offer_.reset();
    model_.showOffer({});
}

void SampleSession::setNotice(std::string notice)
{
    notice_ = std::move(notice);
    if (!notice_.empty())
        std::fprintf(stderr, "lanque: %s\n", notice_.c_str());
    if (onNotice_)
        onNotice_(notice_);
}

} // namespace lanque
