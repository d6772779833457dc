#pragma once

#include "AutoIndenter.h"
#include "BraceHighlighter.h"
#include "FirstColumnView.h"
#include "CodeStyleEdit.h"
#include "CommandMenus.h"
#include "FileCommands.h"
#include "InstallerLauncher.h"
#include "LiveCheck.h"
#include "ProblemList.h"
#include "RunLauncher.h"
#include "SampleCommands.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

class CodeColorizer;
class DebugCommands;

// The editor's only window: menu bar, and the code edit box filling the
// area below it, with the problem list under it after a compile that said
// something and a notice line at the bottom while there is one. Esc closes
// it at once, also from inside the edit box, and the commands' keys work
// there too (see handleKey). A second editor opens offset from the first.
class MainWindow {
public:
    // The WM_COMMAND ids of some commands (CommandMenus::menuId).
    enum Command : int {
        kOpen = 100 + static_cast<int>(CommandId::Open),
        kSave = 100 + static_cast<int>(CommandId::Save),
        kSaveAs = 100 + static_cast<int>(CommandId::SaveAs),
        kCompileAndRun = 100 + static_cast<int>(CommandId::CompileAndRun),
        kCheckRun = 100 + static_cast<int>(CommandId::CheckRun),
        kInstallToolchain = 100 + static_cast<int>(CommandId::InstallToolchain),
        kHelp = 100 + static_cast<int>(CommandId::Help),
        kTidy = 100 + static_cast<int>(CommandId::Tidy),
        kRunSamples = 100 + static_cast<int>(CommandId::RunSamples),
    };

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
    LiveCheck &liveCheck() { return liveCheck_; }
    const BraceHighlighter &braceHighlighter() const { return braces_; }
    HWND noticeLine() const { return notice_; }
    FileCommands &fileCommands() { return *files_; }
    // The 调试 menu's commands, marks and panels.
    DebugCommands &debugCommands() { return *debug_; }
    // The 样例 panel at the right of the edit box, and 运行样例.
    SampleCommands &samples() { return *samples_; }

    // Reads set.ini and binds the colouriser, the indenter and the bracket
    // highlight to the edit box; runs once, before the window is first shown.
    void OnCreated();
    void show();
    // "编译运行": saves the text, compiles and runs it in a console; does
    // nothing while an earlier run is under way. `checked`: "检查运行", the
    // same with the run-time checks (RunChecks).
    void CompileAndRun(bool checked = false);
    // "安装环境": writes the carried compiler installer and starts it.
    void InstallToolchain();
    // "整理代码" (Ctrl+Shift+A): tidies the text, or the selected lines
    // (tidyEditor), with the options of set.ini; a text that cannot be
    // tidied says why.
    void TidyCode();

    // Opens the file (system code page) into the edit box; false, with a
    // message box, when it cannot be read.
    bool openFile(const std::string &path) { return files_->flow().open(path); }
    // The file the text belongs to (empty: none).
    const std::string &documentPath() const { return files_->flow().path(); }
    // "字体": the system's font dialog; the choice goes into the user's
    // set.ini and the edit box at once.
    void ChooseEditorFont();
    // "帮助": the help text in a message box.
    void ShowHelp();

    // Asked when the window is about to close (close box, Esc): the last
    // moment to keep the text. Returning false keeps the window open.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
    // A quiet line below the edit box, for what the user should know but
    // need not answer; an empty text removes it. UTF-8.
    void showNotice(const std::string &text);
    // A message box over the window. UTF-8.
    void showProblem(const std::string &message);

    // The message loop's look at a message before it is dispatched: Esc
    // pressed anywhere in the window closes it, a command's key runs the
    // command (before the edit box can take it as a character). True when
    // it was taken.
    bool handleKey(const MSG &message);
    // Runs the message loop until the window is gone; the exit code.
    int run();

private:
    static constexpr UINT_PTR kLaunchTimer = 1;   // polls the launchers while they wait on a script
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l);
    bool buildChildren();
    void wireEditBox();
    void wireCommands();
    void layOut();
    void keepSize();
    void applyDpi();
    void onCommand(int id, HWND from);
    // What each command does.
    std::map<CommandId, std::function<void()>> commandHandlers();
    void pollLaunchers();
    void close();
    // The program's set.ini, then the user's (%APPDATA%\lanque\set.ini),
    // whose keys win.
    std::vector<std::string> settingsFiles() const;

    CodeColorizer &colorizer_;
    std::string settingsPath_;
    HWND window_ = nullptr;
    HWND notice_ = nullptr;
    HFONT uiFont_ = nullptr;   // the problem list's and the notice line's
    CodeStyleEdit editBox_;
    ProblemList problems_;
    RunLauncher launcher_;
    InstallerLauncher installer_;
    LiveCheck liveCheck_;
    std::function<bool()> closeGuard_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<DebugCommands> debug_;
    std::unique_ptr<SampleCommands> samples_;
    std::map<CommandId, std::function<void()>> handlers_;
    HACCEL accelerators_ = nullptr;
    AutoIndenter indenter_;
    BraceHighlighter braces_;
    FirstColumnView firstColumn_;
};

} // namespace lanque
