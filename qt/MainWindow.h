#pragma once

#include "AutoIndenter.h"
#include "BraceHighlighter.h"
#include "FirstColumnView.h"
#include "EditorCommands.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <memory>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;
class DebugCommands;
class FileCommands;
class HelpWindow;
class InstallerLauncher;
class LiveCheck;
class ProblemList;
class RunLauncher;
class SampleCommands;
class SamplePanel;

// The editor's main window: menu bar, and the code edit box filling the
// area below it, with the problem list under it after a compile that said
// something. The title names the file being edited. Esc closes it at once,
// also from inside the edit box.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // settingsPath: the set.ini to read the editor font from.
    MainWindow(CodeColorizer &colorizer, QString settingsPath, QWidget *parent = nullptr);
    ~MainWindow() override;

    CodeStyleEdit *editBox() const { return editBox_; }
    // The menu item of a command (its shortcut is the command's key).
    QAction *action(CommandId id) const { return actions_.at(id); }
    QAction *compileAndRunAction() const { return action(CommandId::CompileAndRun); }
    QAction *checkRunAction() const { return action(CommandId::CheckRun); }
    QAction *installToolchainAction() const { return action(CommandId::InstallToolchain); }
    QAction *openAction() const { return action(CommandId::Open); }
    QAction *saveAction() const { return action(CommandId::Save); }
    QAction *saveAsAction() const { return action(CommandId::SaveAs); }
    QAction *fontAction() const { return action(CommandId::Font); }
    QAction *helpAction() const { return action(CommandId::Help); }
    QAction *tidyAction() const { return action(CommandId::Tidy); }
    FileCommands *fileCommands() const { return files_; }
    // The help window, once 帮助 has been chosen.
    HelpWindow *helpWindow() const { return helpWindow_; }
    RunLauncher *runLauncher() const { return launcher_.get(); }
    InstallerLauncher *installerLauncher() const { return installer_.get(); }
    const BraceHighlighter &braceHighlighter() const { return braces_; }
    // The last compile's errors and warnings, below the edit box.
    ProblemList *problemList() const { return problems_; }
    // Checking the text as it is typed.
    LiveCheck *liveCheck() const { return liveCheck_; }
    // The 调试 menu's commands, marks and panels.
    DebugCommands *debugCommands() const { return debug_; }
    // The 样例 panel beside the edit box, and 运行样例 with what it draws.
    SamplePanel *samplePanel() const;
    SampleCommands *samples() const { return samples_; }

    // Reads set.ini and binds the colouriser, the indenter and the bracket
    // highlight to the edit box; runs once, before the window is first shown.
    void OnCreated();
    // "编译运行": saves the text, compiles and runs it in a console; does
    // nothing while an earlier run is under way.
    // `checked`: "检查运行", compile-and-run with the run-time checks.
    void CompileAndRun(bool checked = false);
    // "安装环境": writes the carried compiler installer and starts it.
    void InstallToolchain();
    // "字体": a font dialog; the choice applies to every style at once and
    // is kept in the user's set.ini.
    void chooseFont();
    // Applies a face (UTF-8) and size to every style and keeps them in the
    // user's set.ini; a failure to keep them is shown.
    void applyFont(const QString &face, int size);
    // "整理代码": tidies the text, or the selected lines (tidyEditor), with
    // the options of set.ini; a text that cannot be tidied says why.
    void tidyCode();
    // "帮助": shows the help window.
    void showHelp();

    // Asked when the window is about to close (close box, Esc): the last
    // moment to keep the text. Returning false keeps the window open.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
    // A quiet line below the edit box, for what the user should know but
    // need not answer; an empty text removes it.
    void showNotice(const QString &text);

signals:
    // A compile-and-run has ended (the run script has ended).
    void runFinished();
    // The compile script of a run has ended; g++'s output is in the log.
    void compileEnded(const QString &logPath);
    // A compile-and-run stopped with the message shown to the user.
    void runFailed(const QString &message);
    // "安装环境" failed with the message shown to the user.
    void installFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildEditBox();
    void wireCommands();
    // What each command does.
    std::map<CommandId, std::function<void()>> commandHandlers();
    void placeCentred();
    void keepSize();
    void showProblem(const QString &message);
    void pollLaunchers();
    // The program's set.ini, then the user's, whose keys win.
    std::vector<std::string> settingsFiles() const;

    CodeColorizer &colorizer_;
    QString settingsPath_;
    CodeStyleEdit *editBox_ = nullptr;
    std::map<CommandId, QAction *> actions_;
    FileCommands *files_ = nullptr;
    HelpWindow *helpWindow_ = nullptr;
    QString fontFace_;   // UTF-8
    int fontSize_ = 0;
    QSize startSize_;
    std::unique_ptr<RunLauncher> launcher_;
    std::unique_ptr<InstallerLauncher> installer_;
    QTimer launchTimer_;   // polls the launchers while they wait on a script
    ProblemList *problems_ = nullptr;
    LiveCheck *liveCheck_ = nullptr;
    DebugCommands *debug_ = nullptr;
    SampleCommands *samples_ = nullptr;
    std::function<bool()> closeGuard_;
    AutoIndenter indenter_;
    BraceHighlighter braces_;
    FirstColumnView firstColumn_;
};

} // namespace lanque
