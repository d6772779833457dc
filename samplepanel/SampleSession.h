#pragma once

#include "ProblemListener.h"
#include "SamplePanelModel.h"
#include "SampleRun.h"
#include "SampleSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lanque {

class FileFlow;

// Everything 样例 a window does, but the drawing and the dialogs: the panel
// model, kept in the folder of the text the window holds (beside its file,
// or beside its recovery file while it has none) and taken along when the
// text is saved elsewhere; 运行样例; and the listener for problems from the
// browser. A problem received never touches the user's text by itself: it
// waits in the panel as an offer (a newer one takes its place, and no
// question is asked) until the user opens it as a new text with its cases,
// or drops it. The window calls poll() from a timer every kPollMs while
// wantsPolling().
class SampleSession {
public:
    static constexpr int kPollMs = SampleRun::kPollMs;

    // files: the window's file flow (the session follows its path and asks
    // through it before a problem replaces an unsaved text); sourceText: the
    // edit box's text in `page`, for 运行样例.
    SampleSession(FileFlow &files, std::function<std::string()> sourceText, CodePage page);

    SamplePanelModel &model() { return model_; }
    SampleRun &run() { return run_; }

    // An untitled text keeps its cases beside this recovery file (code
    // page); with none they stay in memory.
    void keepUntitledBeside(const std::string &recoveryPath);
    // The window's text may now belong to another file: its cases are shown.
    void followText();
    // A button of the panel (SamplePanelModel::choose), or of the offer:
    // 打开题目 asks about an unsaved text as 打开 does (取消 keeps the offer),
    // then opens the problem as a new text; 忽略 drops it. While a run is
    // under way the cases stay as they are, so each verdict lands on its
    // own case.
    bool choose(PanelAction action, const PanelAsking &ask);
    // 运行样例 with the settings of these set.ini files; does nothing while
    // a run is under way; with no cases it shows the empty panel.
    void runSamples(const std::vector<std::string> &settingsFiles);
    // Starts listening for problems on the port (0: any free one); a port
    // taken by another program is a notice (UTF-8), never an error box.
    void listenOn(int port);
    int listeningPort() const { return listener_ ? listener_->port() : 0; }
    const std::string &notice() const { return notice_; }
    void setOnNotice(std::function<void(const std::string &)> onNotice) { onNotice_ = std::move(onNotice); }

    bool wantsPolling() const { return run_.busy() || listener_ != nullptr; }
    void poll();

private:
    std::string folderForText() const;
    void savedElsewhere(const std::string &from, const std::string &to);
    void takeOffers();
    bool openOffer();
    void dropOffer();
    void setNotice(std::string notice);

    FileFlow &files_;
    std::function<std::string()> sourceText_;
    CodePage page_;
    std::string recoveryPath_;
    std::string followedPath_;
    bool followed_ = false;
    SamplePanelModel model_;
    SampleRun run_;
    std::unique_ptr<ProblemListener> listener_;
    std::optional<Problem> offer_;
    std::string notice_;
    std::function<void(const std::string &)> onNotice_;
};

} // namespace lanque
