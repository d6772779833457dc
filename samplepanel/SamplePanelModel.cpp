/*
 * Keeps a text's samples in memory and mirrors them to a folder. set_ and verdicts_ run in
 * parallel, one verdict slot per case, and selected_ indexes both or is -1, so a method that adds,
 * removes or replaces cases brings all three into line before it calls changed(). Edits then write
 * through save() on the calling thread, while replaceCases() hands its write to a future. That
 * future is collected before folder_ changes or another write starts, so the model's writes never
 * overlap.
 */
#include "SamplePanelModel.h"

#include "CaseFolder.h"
#include "CodePage.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace lanque {

namespace {

// CR LF and lone CR as LF; an input ends with a line end, as typed at a console.
std::string typedText(const std::string &text, bool endLine)
{
    std::string result;
    // The \r of a CR LF pair is dropped because its \n follows; a lone one becomes \n itself.
    // "a\r\nb\rc" gives "a\nb\nc".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            result += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            result += '\n';
    }
    // An empty input stays empty instead of becoming a blank line, since paste() and detail()
    // recognise a missing input by empty().
    if (endLine && !result.empty() && result.back() != '\n')
        result += '\n';
    return result;
}

SampleCase typedCase(const SampleCase &sample)
{
    return {typedText(sample.input, true), typedText(sample.expected, false)};
}

std::string memoryText(std::int64_t kb)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kb) / 1024.0);
    return text;
}

std::string savedText(const std::string &folder, const std::string &error)
{
    return "样例未能保存到 " + CodePage::system().toUtf8(folder) + "：" + CodePage::system().toUtf8(error);
}

SampleRow rowFor(size_t index, const std::optional<CaseVerdict> &verdict)
{
    SampleRow row;
    row.name = "样例 " + std::to_string(index + 1);
    if (!verdict)
        return row;
    row.verdict = verdictName(verdict->kind);
    row.passed = verdict->kind == CaseVerdict::Accepted;
    // A NotRun verdict shows its name but leaves time and memory blank.
    if (verdict->kind != CaseVerdict::NotRun) {
        row.time = std::to_string(verdict->timeMs) + " 毫秒";
        row.memory = memoryText(verdict->peakMemoryKb);
    }
    return row;
}

} // namespace

SamplePanelModel::SamplePanelModel() : saver_(saveCases) {}

SamplePanelModel::~SamplePanelModel()
{
    // Collecting the future here lets a write that fails at the very end still reach stderr.
    waitForBackgroundSave();
    if (!saveError_.empty())
        std::fprintf(stderr, "lanque: %s\n", saveError_.c_str());
}

void SamplePanelModel::showFolder(const std::string &folder)
{
    // Must precede the change of folder_, because a background error is worded with the folder it
    // was meant for.
    waitForBackgroundSave();
    folder_ = folder;
    shownEmpty_ = false;
    std::string error;
    set_ = folder.empty() ? SampleSet() : loadCases(folder, error);
    readError_ = error.empty() ? std::string() : "样例没有全部读取：" + CodePage::system().toUtf8(error);
    if (!error.empty())
        std::fprintf(stderr, "lanque: cannot read the samples: %s\n", error.c_str());
    verdicts_.assign(set_.cases.size(), std::nullopt);
    selected_ = set_.cases.empty() ? -1 : 0;
    changed();
}

bool SamplePanelModel::keepIn(const std::string &folder, bool moveAway)
{
    waitForBackgroundSave();
    std::string old = std::exchange(folder_, folder);
    bool kept = save();
    // A failed write leaves the old folder in place, and an unchanged name skips the removal,
    // which would otherwise delete the cases just written.
    if (kept && moveAway && !old.empty() && old != folder_) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(old), ignored);
    }
    return kept;
}

void SamplePanelModel::replaceCases(SampleSet set)
{
    waitForBackgroundSave();
    set_ = std::move(set);
    verdicts_.assign(set_.cases.size(), std::nullopt);
    selected_ = set_.cases.empty() ? -1 : 0;
    changed();
    if (folder_.empty())
        return;
    // The thread works on its own copies of saver, folder and set, so later edits to the members
    // cannot race with it. An empty result means success, hence the "?" for a failure that gave no
    // message.
    backgroundSave_ = std::async(std::launch::async, [saver = saver_, folder = folder_, set = set_] {
        std::string error;
        return saver(folder, set, error) ? std::string() : (error.empty() ? std::string("?") : error);
    });
}

bool SamplePanelModel::savedInBackground()
{
    // The zero wait only polls, so a write still running returns at once. Once collected, the
    // future is no longer valid and its failure is not reported again.
    if (!backgroundSave_.valid() ||
        backgroundSave_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    waitForBackgroundSave();
    return saveError_.empty();
}

// Takes the background write's outcome, waiting for it if it still runs.
void SamplePanelModel::waitForBackgroundSave()
{
    if (!backgroundSave_.valid())
        return;
    std::string error = backgroundSave_.get();
    saveError_ = error.empty() ? std::string() : savedText(folder_, error);
}

void SamplePanelModel::showOffer(std::string offer)
{
    offer_ = std::move(offer);
    changed();
}

std::vector<SampleRow> SamplePanelModel::rows() const
{
    std::vector<SampleRow> rows;
    for (size_t i = 0; i < set_.cases.size(); ++i)
        rows.push_back(rowFor(i, verdicts_[i]));
    return rows;
}

void SamplePanelModel::select(int row)
{
    selected_ = row >= 0 && row < static_cast<int>(set_.cases.size()) ? row : -1;
    changed();
}

void SamplePanelModel::showEmpty()
{
    shownEmpty_ = true;
    changed();
}

CaseDetail SamplePanelModel::detail() const
{
    CaseDetail detail;
    if (set_.cases.empty())
        detail.explanation = kNoCasesHint;
    else if (selected_ >= 0) {
        const SampleCase &sample = set_.cases[static_cast<size_t>(selected_)];
        const std::optional<CaseVerdict> &verdict = verdicts_[static_cast<size_t>(selected_)];
        detail = caseDetail(sample, verdict);
        if (!verdict && !sample.input.empty() && sample.expected.empty())
            detail.explanation = kSecondPasteHint;
    }
    // A read error gives way to a verdict's sentence or the second-paste hint, but replaces the
    // no-cases hint, which would hide that loading failed.
    if (detail.explanation.empty() || set_.cases.empty())
        detail.explanation = readError_.empty() ? detail.explanation : readError_;
    return detail;
}

bool SamplePanelModel::addCase(SampleCase sample)
{
    set_.cases.push_back(typedCase(sample));
    verdicts_.emplace_back();
    selected_ = static_cast<int>(set_.cases.size()) - 1;
    changed();
    return save();
}

bool SamplePanelModel::paste(const std::string &clipboard)
{
    // With nothing selected, pasting "5" adds and selects a case with input "5\n"; pasting "25"
    // then fills its expected output, and a third paste starts another case.
    if (selected_ >= 0) {
        SampleCase &sample = set_.cases[static_cast<size_t>(selected_)];
        if (!sample.input.empty() && sample.expected.empty())
            return editCase(selected_, {sample.input, clipboard});
    }
    return addCase({clipboard, {}});
}

bool SamplePanelModel::editCase(int row, SampleCase sample)
{
    // A row out of range counts as success: false is kept for a failed write.
    if (row < 0 || row >= static_cast<int>(set_.cases.size()))
        return true;
    set_.cases[static_cast<size_t>(row)] = typedCase(sample);
    // The old verdict judged the text just replaced.
    verdicts_[static_cast<size_t>(row)].reset();
    changed();
    return save();
}

bool SamplePanelModel::removeCase(int row)
{
    if (row < 0 || row >= static_cast<int>(set_.cases.size()))
        return true;
    set_.cases.erase(set_.cases.begin() + row);
    verdicts_.erase(verdicts_.begin() + row);
    // When the selected case goes, the next one takes over its index. Removing the last of three
    // gives min(2, 1) = 1; removing the only case gives min(0, -1) = -1.
    selected_ = std::min(selected_, static_cast<int>(set_.cases.size()) - 1);
    changed();
    return save();
}

bool SamplePanelModel::choose(PanelAction action, const PanelAsking &ask)
{
    SampleCase sample;
    switch (action) {
    // A cancelled dialog returns true, as there was nothing to write.
    case PanelAction::Add: return !ask.editCase(sample) || addCase(sample);
    case PanelAction::Paste: return paste(ask.clipboardText());
    case PanelAction::Edit:
        if (selected_ < 0)
            return true;
        // The dialog works on a copy, so cancelling leaves the stored case untouched.
        sample = set_.cases[static_cast<size_t>(selected_)];
        return !ask.editCase(sample) || editCase(selected_, sample);
    case PanelAction::Remove: return removeAsked(ask);
    case PanelAction::OpenOffer:
    case PanelAction::DropOffer: return true;   // the session's
    }
    return true;
}

// A removed case is gone from its folder too, so the user is asked first.
bool SamplePanelModel::removeAsked(const PanelAsking &ask)
{
    if (selected_ < 0)
        return true;
    std::string question = "删除" + rows()[static_cast<size_t>(selected_)].name + "吗？它的输入和期望输出都会删掉。";
    // Without a confirmRemove callback the case is removed unasked.
    return (ask.confirmRemove && !ask.confirmRemove(question)) || removeCase(selected_);
}

void SamplePanelModel::clearVerdicts()
{
    verdicts_.assign(set_.cases.size(), std::nullopt);
    changed();
}

void SamplePanelModel::setVerdict(int row, CaseVerdict verdict)
{
    if (row < 0 || row >= static_cast<int>(verdicts_.size()))
        return;
    verdicts_[static_cast<size_t>(row)] = std::move(verdict);
    changed();
}

// Limitation: an error writing is reported, never retried; the cases stay
// in memory meanwhile.
bool SamplePanelModel::save()
{
    // Waiting first keeps an older background set from landing on top of this one. Its error can
    // then be cleared, because this write carries the whole current set.
    waitForBackgroundSave();
    saveError_.clear();
    std::string error;
    if (folder_.empty() || saver_(folder_, set_, error))
        return true;
    saveError_ = savedText(folder_, error);
    return false;
}

void SamplePanelModel::changed()
{
    if (onChanged_)
        onChanged_();
}

} // namespace lanque
