#pragma once

#include "AutoIndenter.h"
#include "BraceHighlighter.h"
#include "CodeStyleEdit.h"
#include "InstallerLauncher.h"
#include "ProblemList.h"
#include "RunLauncher.h"
#include "TextFormat.h"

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
    enum Command : int { kOpen = 100, kSave, kSaveAs, kFont, kCompileAndRun, kInstallToolchain, kHelp, kTidy };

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
    // "整理代码" (Ctrl+Shift+A): tidies the text, or the selected lines
    // (tidyEditor), with the options of set.ini; a text that cannot be
    // tidied says why.
    void TidyCode();

    // "打开…", "保存", "另存为…": the system's file dialogs, then openFile
    // and saveFile. "保存" without a file asks for one.
    void OpenFile();
    void SaveFile();
    void SaveFileAs();
    // Puts the file (system code page) into the edit box in its format;
    // false, with a message box, when it cannot be read.
    bool openFile(const std::string &path);
    // Writes the text to the file in the document's format (offering UTF-8
    // when that cannot hold a character); false, with a message box, when
    // nothing was written.
    bool saveFile(const std::string &path);
    // The file the text belongs to (empty: none) and its format.
    const std::string &documentPath() const { return path_; }
    const TextFormat &documentFormat() const { return format_; }
    // Binds the text to a file without reading it: a kept text, which
    // counts as changed unless it is what the file holds.
    void setDocument(const std::string &path, const TextFormat &format, bool savedInFile);
    // Whether the text differs from its file (or, without one, was typed).
    bool modified() const;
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
    void updateTitle();
    void markSaved();
    bool askToSaveAsUtf8(const std::string &message);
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
    std::string path_;
    TextFormat format_ = TextFormat::forNewText();
    bool keptUnsaved_ = false;   // a restored text not yet saved to its file
    AutoIndenter indenter_;
    BraceHighlighter braces_;
};

} // namespace lanque
