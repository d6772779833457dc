/*
 * Connects the window's debug actions to one DebugController and shows that controller's state in
 * the editor, marks, panels and notice. A session starts in a fixed order: find gdb, prepare the
 * text, compile, start; then a timer polls the controller. draw() is the one place where the
 * controller's view reaches the screen and where the timer is stopped. Breakpoints are kept in the
 * marks between sessions and in the controller during one.
 */
#include "DebugCommands.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "CompileCheck.h"
#include "CompileReport.h"
#include "DebugPanels.h"
#include "MainWindow.h"
#include "ProblemList.h"
#include "SearchPath.h"

#include <QMessageBox>

namespace lanque {

namespace {
const char *const kReadOnlyNotice = "调试中，代码暂时不能修改（停止调试后恢复）。";
}

DebugCommands::DebugCommands(MainWindow *window, CodeStyleEdit *editBox, CodeColorizer &colorizer,
                             ProblemList *problems)
    : QObject(window), window_(window), editBox_(editBox), colorizer_(colorizer), problems_(problems),
      controller_(colorizer.codePage())
{
    timer_.setInterval(DebugController::kPollMs);
    connect(&timer_, &QTimer::timeout, this, &DebugCommands::poll);
    // The editor counts lines from 0, marks and controller from 1: a click beside the first line
    // toggles a breakpoint at 1. Clicks in other margins are ignored.
    connect(editBox_, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == DebugMarks::kMargin)
            toggleBreakpointAt(line + 1);
    });
}

// The panels are built at the first session's first view, so a window that
// never debugs does not build them while it starts.
DebugPanels *DebugCommands::panels()
{
    if (panels_)
        return panels_;
    panels_ = new DebugPanels(window_);
    // Unlike the watch callbacks, this one does not redraw; the effect shows at the next draw.
    panels_->onFrameChosen = [this](int level) { controller_.selectFrame(level); };
    panels_->onWatchAdded = [this](const std::string &expression) {
        controller_.addWatch(expression);
        draw();
    };
    panels_->onWatchRemoved = [this](size_t index) {
        controller_.removeWatch(index);
        draw();
    };
    return panels_;
}

void DebugCommands::attach(KeptMarks &kept)
{
    marks_.attach(editBox_->link());
    marks_.keepWith(kept);
}

void DebugCommands::startOrContinue()
{
    if (controller_.active()) {
        forward(controller_.continueRun());
        return;
    }
    refreshSearchPath();
    std::string problem;
    if (!DebugController::gdbFound(problem))
        return fail(QString::fromStdString(problem));
    // The text comes from the editor, so unsaved changes are debugged too. This step comes before
    // compile(), which takes its command from the controller's plan.
    if (!controller_.prepare(colorizer_.GetAllText(), problem))
        return fail(QString::fromStdString(problem));
    // compile() has already shown the reason, so nothing more is reported here.
    if (!compile())
        return;
    // The terminal callback may be unset; the default choice has an empty prefix, which stands for
    // running attached.
    if (!controller_.start(marks_.breakpoints(), terminal ? terminal() : TerminalChoice{}, problem))
        return fail(QString::fromStdString(problem));
    timer_.start();
    draw();
}

// The compile with debugging information; its messages go to the problem
// list as 编译运行's do. True when a program was built.
bool DebugCommands::compile()
{
    std::string output;
    bool built = false;
    // False means the compiler did not start, which earns a message box as well as a row; errors
    // in the code go to the problem list alone.
    if (!runCompiler(controller_.plan().compile, output, built)) {
        std::vector<Diagnostic> rows = noCompilerReport();
        problems_->showDiagnostics(rows);
        fail(QString::fromStdString(rows.front().hint));
        return false;
    }
    problems_->showDiagnostics(controller_.readCompile(output));
    return built;
}

void DebugCommands::runToCursor()
{
    int line = 0, index = 0;
    editBox_->getCursorPosition(&line, &index);
    forward(controller_.runToLine(line + 1));
}

void DebugCommands::stopDebugging()
{
    controller_.stop();
    draw();
}

void DebugCommands::toggleBreakpoint()
{
    int line = 0, index = 0;
    editBox_->getCursorPosition(&line, &index);
    toggleBreakpointAt(line + 1);
}

void DebugCommands::toggleBreakpointAt(int line)
{
    // Outside a session the marks are changed directly, and start() later receives them. During
    // one the controller decides, and draw() copies its lines into the marks.
    if (!controller_.active()) {
        marks_.toggle(line);
        return;
    }
    controller_.toggleBreakpoint(line);
    draw();
}

void DebugCommands::forward(bool sent)
{
    if (sent)
        draw();
}

void DebugCommands::poll()
{
    // Redraws only on a true result, so idle timer ticks leave the window alone.
    if (controller_.poll(0))
        draw();
}

void DebugCommands::draw()
{
    DebugView view = controller_.view();
    // Shown for an ended session too, so the current-line mark follows the final view.
    marks_.showCurrent(view.currentLine);
    // Copied only while active, so the marks keep their last breakpoints for the next session.
    if (view.active)
        marks_.setBreakpoints(view.breakpointLines);
    // Follows the session both ways: edits would shift lines away from the program that was
    // compiled, and the lock is lifted once the session ends.
    editBox_->setReadOnly(view.active);
    // An inactive view does not build the panels, but panels already there receive it before being
    // hidden below.
    if (view.active || panels_)
        panels()->show(view);
    if (view.active)
        window_->showNotice(QString::fromUtf8(kReadOnlyNotice) + QStringLiteral("  ") + QString::fromStdString(view.status));
    else
        window_->showNotice(QString::fromStdString(view.status));
    if (panels_)
        panels_->setVisible(view.active);
    if (!view.active)
        timer_.stop();
    // Comes last, so receivers find the window already up to date.
    emit viewChanged();
}

void DebugCommands::fail(const QString &message)
{
    // Sent before the message box, which blocks until the user closes it.
    emit failed(message);
    QMessageBox::warning(window_, window_->windowTitle(), message);
}

} // namespace lanque
