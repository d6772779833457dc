#pragma once

#include "CaseDetail.h"
#include "CaseVerdict.h"
#include "PanelTexts.h"
#include "SampleCase.h"

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace lanque {

// What a panel's button may need from the window: the edit dialog (false
// when cancelled), the clipboard's text (UTF-8), and a question before a
// case is removed (UTF-8; true to remove it).
struct PanelAsking {
    std::function<bool(SampleCase &)> editCase;
    std::function<std::string()> clipboardText;
    std::function<bool(const std::string &)> confirmRemove;
};

// One row of the 样例 panel's list, as shown (UTF-8).
struct SampleRow {
    std::string name;      // 样例 1
    std::string verdict;   // 通过, 答案错误, ...; empty before a run
    std::string time;      // 12 毫秒
    std::string memory;    // 3.4 MB
    bool passed = false;
};

// Writes a set of cases into a folder (CaseFolder's saveCases, or a
// test's stand-in).
using CaseSaver = std::function<bool(const std::string &folder, const SampleSet &set, std::string &error)>;

// The 样例 panel of a window, without the drawing: the text's cases and
// their verdicts of the last run, the selected case, the offer of a problem
// from the browser, and the actions of the panel's buttons. Every change is
// written at once to the folder the cases are kept in (see CaseFolder), so
// the cases survive a crash with the text; a text with no folder (no file,
// no recovery file) keeps them in memory. A problem's cases, many at once,
// are written on a thread of their own; any later change waits for that.
class SamplePanelModel {
public:
    SamplePanelModel();
    SamplePanelModel(const SamplePanelModel &) = delete;
    SamplePanelModel &operator=(const SamplePanelModel &) = delete;
    ~SamplePanelModel();
    void setSaver(CaseSaver saver) { saver_ = std::move(saver); }

    // Called after anything the panel shows has changed.
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

    // Loads the cases kept in the folder (empty: none), dropping verdicts.
    void showFolder(const std::string &folder);
    // Keeps the cases shown in the folder from now on, writing them there;
    // the old folder is removed when `moveAway`, else left as it was.
    bool keepIn(const std::string &folder, bool moveAway);
    // Replaces the cases (a problem from the browser) and starts writing
    // them off the window's thread; savedInBackground() says how it went.
    void replaceCases(SampleSet set);
    // False once when the background write failed (saveError() says why);
    // true while it runs or when it went well.
    bool savedInBackground();

    // The line offering a problem from the browser (UTF-8; empty: none).
    // While it is there the panel shows it with kOfferButtons.
    void showOffer(std::string offer);
    const std::string &offer() const { return offer_; }

    const std::string &folder() const { return folder_; }
    const SampleSet &cases() const { return set_; }
    // Shown while there are cases, hidden otherwise; 运行样例 with no cases
    // shows it empty, so the first one can be added, until another text's
    // cases are shown.
    bool visible() const { return !set_.cases.empty() || shownEmpty_ || !offer_.empty(); }
    void showEmpty();
    std::vector<SampleRow> rows() const;
    // What to do with no cases, for the panel's explanation line.
    static constexpr const char *kNoCasesHint = "还没有样例：用“添加”或“从剪贴板粘贴”加入题目的样例输入和输出";
    // For a case with an input but no expected output yet (the first paste).
    static constexpr const char *kSecondPasteHint =
        "已粘贴为输入。复制题目的输出后再点一次“从剪贴板粘贴”，它就成为这个样例的期望输出";
    // The selected row, -1 when none.
    int selected() const { return selected_; }
    void select(int row);
    CaseDetail detail() const;

    // The buttons. A case's text is taken as typed or pasted, with CR LF
    // read as LF and a last line end added to a non-empty input. False when
    // the cases could not be written; saveError() then says why.
    bool addCase(SampleCase sample);
    // 从剪贴板粘贴: while the selected case has an input but no expected
    // output, the clipboard becomes its expected output (the second paste);
    // otherwise the input of a new case (the first).
    bool paste(const std::string &clipboard);
    bool editCase(int row, SampleCase sample);
    bool removeCase(int row);
    const std::string &saveError() const { return saveError_; }
    // Why the folder's cases could not all be read (UTF-8), shown in the
    // explanation line while no verdict has one; empty when they could.
    const std::string &readError() const { return readError_; }
    // A button of the panel: 添加 and 编辑 ask through the edit dialog,
    // 从剪贴板粘贴 reads the clipboard, 删除 takes the selected case away
    // once the question is answered yes.
    bool choose(PanelAction action, const PanelAsking &ask);

    // The verdicts of a run: cleared at its start, one by one as they come.
    void clearVerdicts();
    void setVerdict(int row, CaseVerdict verdict);
    const std::optional<CaseVerdict> &verdict(int row) const { return verdicts_.at(static_cast<size_t>(row)); }

private:
    bool save();
    void waitForBackgroundSave();
    void changed();
    bool removeAsked(const PanelAsking &ask);

    std::string folder_;
    SampleSet set_;
    std::vector<std::optional<CaseVerdict>> verdicts_;
    int selected_ = -1;
    bool shownEmpty_ = false;
    std::string saveError_;
    std::string readError_;
    std::string offer_;
    CaseSaver saver_;
    std::future<std::string> backgroundSave_;   // its error, empty when it went well
    std::function<void()> onChanged_;
};

} // namespace lanque
