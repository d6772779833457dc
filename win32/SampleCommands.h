#pragma once

#include "PanelTexts.h"
#include "SamplePanel.h"
#include "SampleSession.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

class CodeColorizer;
class FileCommands;
class ProblemList;

// The Win32 window's 样例: the shared SampleSession on a timer of the
// panel's window, the panel drawn from its model, the panel's buttons
// answered with the clipboard and the edit dialog.
class SampleCommands {
public:
    struct WindowParts {
        HWND window;                                           // owner of the dialogs
        std::function<void()> layOut;                          // the panel was shown or hidden
        std::function<void(const std::string &)> showProblem;  // a message box, UTF-8
        std::function<std::vector<std::string>()> settingsFiles;
    };

    SampleCommands(FileCommands &files, CodeColorizer &colorizer, ProblemList &problems, WindowParts parts);
    SampleCommands(const SampleCommands &) = delete;
    SampleCommands &operator=(const SampleCommands &) = delete;
    ~SampleCommands();

    // Creates the panel as a child of the window, hidden.
    bool create(int id);
    SamplePanel &panel() { return panel_; }
    SampleSession &session() { return session_; }
    // 运行样例 (F6).
    void runSamples();
    // Takes problems from the browser as set.ini says, or on a port of its
    // own (tests: 0 takes a free one).
    void listen();
    void listenOn(int port);
    void choose(PanelAction action);

private:
    void startPolling();
    void poll();
    void saved(bool ok);
    void redraw();

    SampleSession session_;
    ProblemList &problems_;
    WindowParts parts_;
    SamplePanel panel_;
    bool shown_ = false;
};

} // namespace lanque
