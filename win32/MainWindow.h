#pragma once

#include "AutoIndenter.h"
#include "BraceHighlighter.h"
#include "CodeStyleEdit.h"
#include "InstallerLauncher.h"
#include "ProblemList.h"
#include "RunLauncher.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

class CodeColorizer;

// The editor's only window: menu bar, and the code edit box filling the
// area below it, with the problem list under it after a compile that said
// something and a notice line at the bottom while there is one. Esc closes
// it at once, also from inside the edit box (see handleKey).
class MainWindow {
public:
    enum Command : int { kSave = 101, kFont, kCompileAndRun, kInstallToolchain, kHelp };

    // settingsPath: the set.ini to read the editor font from (code page).
    MainWindow(CodeColorizer &colorizer, std::string settingsPath);
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    // Builds the window, hidden; false when the system refuses.
    bool create();
    HWND handle() const { return window_; }
    CodeStyleEdit &editBox() { return editBox_; }
    ProblemList &problemList() { return problems_; }
    RunLauncher &runLauncher() { return launcher_; }
    InstallerLauncher &installerLauncher() { return installer_; }
    const BraceHighlighter &braceHighlighter() const { return braces_; }
    HWND noticeLine() const { return notice_; }

    // Reads set.ini and binds the colouriser, the indenter and the bracket
    // highlight to the edit box; runs once, before the window is first shown.
    void OnCreated();
    void show();
    // "编译运行": saves the text, compiles and runs it in a console; does
    // nothing while an earlier run is under way.
    void CompileAndRun();
    // "安装环境": writes the carried compiler installer and starts it.
    void InstallToolchain();

    // Asked when the window is about to close (close box, Esc): the last
    // moment to keep the text. Returning false keeps the window open.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
    // A quiet line below the edit box, for what the user should know but
    // need not answer; an empty text removes it. UTF-8.
    void showNotice(const std::string &text);
    // A message box over the window. UTF-8.
    void showProblem(const std::string &message);

    // The message loop's look at a message before it is dispatched: Esc
    // pressed anywhere in the window closes it. True when it was taken.
    bool handleKey(const MSG &message);
    // Runs the message loop until the window is gone; the exit code.
    int run();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l);
    void buildMenus();
    bool buildChildren();
    void wireEditBox();
    void wireCommands();
    void layOut();
    void onCommand(int id, int code, HWND from);
    void pollLaunchers();
    void close();
    // The program's set.ini, then the user's (%APPDATA%\lanque\set.ini),
    // whose keys win.
    std::vector<std::string> settingsFiles() const;

    CodeColorizer &colorizer_;
    std::string settingsPath_;
    HWND window_ = nullptr;
    HWND notice_ = nullptr;
    CodeStyleEdit editBox_;
    ProblemList problems_;
    RunLauncher launcher_;
    InstallerLauncher installer_;
    std::function<bool()> closeGuard_;
    AutoIndenter indenter_;
    BraceHighlighter braces_;
};

} // namespace lanque
