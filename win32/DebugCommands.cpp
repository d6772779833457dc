/*
 * Drives a debugging session from the window: user actions go to controller_, and draw() then
 * copies the controller's view to the marks, panels and edit box. startOrContinue prepares,
 * compiles and starts in that order, then sets a timer whose ticks call poll(). While no session
 * runs, marks_ holds the breakpoints; during one the controller does, and draw() brings them back.
 */
#include "DebugCommands.h"

#include "CodeColorizer.h"
#include "CompileReport.h"
#include "CompilerRun.h"
#include "MainWindow.h"
#include "SearchPath.h"
#include "TerminalSetting.h"

namespace lanque {

namespace {
constexpr char kReadOnlyNotice[] = "调试中，代码暂时不能修改（停止调试后恢复）。";
constexpr unsigned kGetCurrentPos = 2008, kLineFromPosition = 2166, kSetReadOnly = 2171;
}

DebugCommands::DebugCommands(MainWindow &window, CodeColorizer &colorizer)
    : window_(window), colorizer_(colorizer), controller_(colorizer.codePage())
{
}

bool DebugCommands::create()
{
    if (!panels_.create(window_.handle()))
        return false;
    // The handlers here and below capture this object, so it must live as long as the panels and
    // the edit box can call them.
    panels_.onTimer = [this] { poll(); };
    panels_.onFrameChosen = [this](int level) { controller_.selectFrame(level); };
    panels_.onWatchAdded = [this](const std::string &expression) {
        controller_.addWatch(expression);
        draw();
    };
    panels_.onWatchRemoved = [this](size_t index) {
        controller_.removeWatch(index);
        draw();
    };
    // Clicks in other margins are ignored.
    window_.editBox().marginClicked = [this](int margin, int line) {
        if (margin == DebugMarks::kMargin)
            toggleBreakpointAt(line);
    };
    return true;
}

void DebugCommands::attach(KeptMarks &kept)
{
    marks_.attach(window_.editBox().link());
    marks_.keepWith(kept);
}

int DebugCommands::caretLine()
{
    CodeStyleEdit &box = window_.editBox();
    // Scintilla's lines start at 0, the ones used here at 1.
    return static_cast<int>(box.send(kLineFromPosition, static_cast<uintptr_t>(box.send(kGetCurrentPos)))) + 1;
}

// gdb may have been installed since the editor started: PATH is brought up
// to date first.
void DebugCommands::startOrContinue()
{
    if (controller_.active())
        return forward(controller_.continueRun());
    refreshSearchPath();
    std::string problem;
    // prepare() is tried only once gdb is found, and whichever of the two fails leaves the reason
    // in `problem`.
    if (!DebugController::gdbFound(problem) || !controller_.prepare(colorizer_.GetAllText(), problem))
        return window_.showProblem(problem);
    // Uses the plan that prepare() has just made. Nothing is shown on failure, as compile() has
    // already filled the problem list.
    if (!compile())
        return;
    TerminalChoice none;   // gdb gives the program a console of its own
    if (!controller_.start(marks_.breakpoints(), none, problem))
        return window_.showProblem(problem);
    // Set only after a successful start; draw() removes it again when the session is no longer
    // active.
    SetTimer(panels_.handle(), kTimer, DebugController::kPollMs, nullptr);
    draw();
}

// The compile with debugging information; its messages go to the problem
// list as 编译运行's do. True when a program was built.
bool DebugCommands::compile()
{
    CompilerRun run = runCompiler(controller_.plan().compile);
    if (!run.started) {
        std::vector<Diagnostic> rows = noCompilerReport();
        // With no compiler output to read, the list gets the ready-made rows, and the first one's
        // hint is shown as the problem as well.
        window_.problemList().showDiagnostics(rows);
        window_.showProblem(rows.front().hint);
        return false;
    }
    std::vector<Diagnostic> rows = controller_.readCompile(run.output);
    // Shown whatever the exit code, so warnings of a successful build appear too.
    window_.problemList().showDiagnostics(rows);
    return run.exitCode == 0;
}

void DebugCommands::stopDebugging()
{
    controller_.stop();
    draw();
}

void DebugCommands::toggleBreakpointAt(int line)
{
    // Without a session the mark is changed directly and waits for the next start. With one the
    // controller changes its own list, and draw() carries the result to the marks.
    if (!controller_.active()) {
        marks_.toggle(line);
        return;
    }
    controller_.toggleBreakpoint(line);
    draw();
}

// Redraws only when the command was sent; otherwise the display stays as it is.
void DebugCommands::forward(bool sent)
{
    if (sent)
        draw();
}

void DebugCommands::poll()
{
    // Runs on each timer tick, so the redraw is left out unless the controller reports something.
    if (controller_.poll(0))
        draw();
}

void DebugCommands::draw()
{
    DebugView view = controller_.view();
    marks_.showCurrent(view.currentLine);
    // An inactive view leaves the marks alone, so the breakpoints outlast the session and are
    // there for the next start.
    if (view.active)
        marks_.setBreakpoints(view.breakpointLines);
    // Locked during a session so that the line numbers in the box keep matching the program that
    // was compiled.
    window_.editBox().send(kSetReadOnly, view.active ? 1 : 0);
    panels_.show(view);
    panels_.setVisible(view.active);
    window_.showNotice(view.active ? std::string(kReadOnlyNotice) + "  " + view.status : view.status);
    // Every end of a session that is drawn passes here, whether the user stopped it or poll()
    // noticed it.
    if (!view.active && panels_.handle())
        KillTimer(panels_.handle(), kTimer);
}

} // namespace lanque
