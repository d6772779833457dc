/*
 * Carries a debugging run from the student's text to a view a window can draw. prepare() comes
 * first: it writes the source and fills the plan and folder that start() uses. start() either
 * launches gdb at once or opens a console, and then poll() launches gdb when that console reports
 * its terminal. From there poll() feeds gdb's lines to the session, whose commands go back out
 * through the same gdb process. Callbacks and commands record news in one changed flag, which
 * poll() hands out and clears, and view() rebuilds the picture from the session's state.
 */
#include "DebugController.h"

#include "CompileReport.h"
#include "LaunchSteps.h"
#include "ScriptForm.h"
#include "SearchPath.h"

#include <unistd.h>

namespace lanque {

namespace {

constexpr auto kConsoleWait = std::chrono::seconds(10);

// The children come from splitting the raw value, so a struct or array can be opened in the list
// while its own row shows the shortened text.
ValueRow rowOf(const Variable &variable)
{
    return {variable.name, shownValue(variable.value), variable.changed, variable.error,
            valueChildren(variable.value)};
}

std::string frameText(const Frame &frame)
{
    std::string where = frame.file.empty() ? "（没有源代码）" : "第 " + std::to_string(frame.line) + " 行";
    return frame.function + "  " + where;
}

// Files of their own for each editor, so two editors debugging at once (or
// tests side by side) never share a program or a console.
std::string fileStem() { return "debug-" + std::to_string(getpid()); }

// What the notice says while the program runs.
std::string runningNotice(ProgramActivity activity)
{
    switch (activity) {
    case ProgramActivity::Computing: return kRunningNotice;
    case ProgramActivity::WaitingForInput: return kWaitingNotice;
    case ProgramActivity::Unknown: break;
    }
    return kRunningMaybeWaitingNotice;
}

} // namespace

// The stop message describes the last stop, so it gives way to the running notice while the
// program runs. gdb's own notice is added after either one.
DebugView makeDebugView(const DebugState &state, bool active, ProgramActivity activity)
{
    DebugView view;
    view.active = active;
    view.stopped = active && state.phase == DebugPhase::Stopped;
    view.status = active && state.phase == DebugPhase::Running ? runningNotice(activity) : state.stop.message;
    if (!state.notice.empty())
        view.status += (view.status.empty() ? "" : " ") + state.notice;
    for (const Breakpoint &b : state.breakpoints)
        view.breakpointLines.push_back(b.actualLine > 0 ? b.actualLine : b.line);
    for (const Frame &frame : state.frames)
        view.frames.push_back(frameText(frame));
    view.selectedFrame = state.selectedFrame;
    if (view.stopped) {
        // The frames can still be empty just after a stop, with selectedFrame at 0. The null frame
        // then makes the mark fall back on the line in the stop record.
        bool framed = state.selectedFrame < static_cast<int>(state.frames.size());
        const Frame *frame = framed ? &state.frames[state.selectedFrame] : nullptr;
        // A selected frame without source gives 0, which means no line is marked.
        view.currentLine = frame ? (frame->file.empty() ? 0 : frame->line) : state.stop.line;
        for (const Variable &v : state.variables)
            view.variables.push_back(rowOf(v));
    }
    for (const Variable &w : state.watches)
        view.watches.push_back(rowOf(w));
    return view;
}

DebugController::DebugController(CodePage programText) : programText_(std::move(programText)) {}

DebugController::~DebugController() { stop(); }

// The order matters: the plan needs both paths, and they need the folder. Removing the old program
// last means a compile that fails leaves no earlier program to be debugged against the new text.
bool DebugController::prepare(const std::string &sourceBytes, std::string &problem)
{
    if (!launch::privateFolder(folder_, problem))
        return false;
    sourcePath_ = folder_ + fileStem() + ".cpp";
    std::string programPath = folder_ + fileStem() + (kNativeForm == ScriptForm::Windows ? ".exe" : "");
    plan_ = makeDebugPlan(sourcePath_, programPath, kNativeForm);
    sourceBytes_ = sourceBytes;
    return launch::writeFresh(sourcePath_, sourceBytes, 0600, problem) && launch::removeOld(programPath, problem);
}

bool DebugController::gdbFound(std::string &problem)
{
    if (!findOnSearchPath(gdbProgram(kNativeForm)).empty())
        return true;
    problem = missingGdbMessage(kNativeForm);
    return false;
}

// Uses the path and bytes of the latest prepare(), so it must be called before another prepare()
// replaces them.
std::vector<Diagnostic> DebugController::readCompile(const std::string &output) const
{
    return diagnoseCompile(output, plan_.compile.source, sourceBytes_, programText_);
}

// With a console to open, true means only that the opening has begun. A failure after that can't
// reach the caller's problem, so it goes to problem_ and shows through view().
bool DebugController::start(const std::vector<int> &breakpoints, const TerminalChoice &terminal,
                            std::string &problem)
{
    stop();
    problem_.clear();
    if (!gdbFound(problem))
        return false;
    breakpoints_ = breakpoints;
    // An empty tty leaves the program's streams alone, as a program with a console of its own
    // needs. Without a terminal prefix the program shares the editor's terminal. In both cases
    // there is nothing to wait for.
    if (plan_.ownConsole || terminal.prefix.empty())
        return startGdb(plan_.ownConsole ? std::string() : ProgramConsole::editorTty(), problem);
    if (!console_.open(terminal, folder_ + fileStem(), problem))
        return false;
    waitingForConsole_ = true;
    consoleDeadline_ = std::chrono::steady_clock::now() + kConsoleWait;
    changed_ = true;
    return true;
}

// The callback, breakpoints and watches go in before session_->start(), because that call sends
// the breakpoints it finds in the list ahead of the run command.
bool DebugController::startGdb(const std::string &tty, std::string &problem)
{
    gdb_ = GdbProcess::start(plan_.gdb);
    if (!gdb_.running()) {
        problem = gdb_.error().empty() ? missingGdbMessage(kNativeForm) : gdb_.error();
        return false;
    }
    session_ = std::make_unique<DebugSession>([this](const std::string &line) { gdb_.send(line); }, programText_);
    session_->setOnChanged([this] { changed_ = true; });
    // This toggles, so the lines must be distinct: the same line given twice would be set and then
    // cleared again.
    for (int line : breakpoints_)
        session_->toggleBreakpoint(line);
    for (const std::string &expression : watches_)
        session_->addWatch(expression);
    session_->start(sourcePath_, tty, plan_.ownConsole);
    changed_ = true;
    return true;
}

// The console's script reports its terminal soon after it opens; one that
// has not in time (no terminal could open) ends the start with a message.
bool DebugController::waitForConsole()
{
    // True means the waiting is over, not that gdb runs. A tty that arrives late but before this
    // check still counts, since the deadline matters only while tty is empty.
    std::string tty = console_.tty();
    if (tty.empty() && std::chrono::steady_clock::now() < consoleDeadline_)
        return false;
    waitingForConsole_ = false;
    if (tty.empty())
        problem_ = "程序的控制台窗口没有打开，无法开始调试。请检查 set.ini 里 [run] 的 terminal 设置。";
    else if (!startGdb(tty, problem_))
        console_.close();
    return true;
}

bool DebugController::poll(int waitMs)
{
    // Nothing else can happen before the console answers, so this returns without reading. Once
    // the wait ends, the same call goes on to read gdb's first lines.
    if (waitingForConsole_ && !waitForConsole())
        return false;
    if (session_ && gdb_.running())
        for (const std::string &line : gdb_.readLines(waitMs))
            session_->feed(line);
    // Runs after the lines are fed, so a normal exit among them has already ended the session and
    // isn't reported as gdb failing.
    if (session_ && !gdb_.running() && session_->state().phase != DebugPhase::Ended)
        session_->gdbEnded();
    watchActivity();
    bool changed = changed_;
    changed_ = false;
    return changed;
}

// While the program runs, a change between computing and waiting for
// input changes the notice.
void DebugController::watchActivity()
{
    // Activity falls back to Unknown whenever the program isn't running, so a notice from one run
    // never carries over into the next.
    bool running = session_ && session_->state().phase == DebugPhase::Running;
    ProgramActivity now = running ? ProgramConsole::activityOf(session_->programPid()) : ProgramActivity::Unknown;
    changed_ = changed_ || now != activity_;
    activity_ = now;
}

bool DebugController::active() const
{
    // Waiting counts as active although no session exists yet. Otherwise the window would stop its
    // timer and poll() would never see the terminal.
    if (waitingForConsole_)
        return true;
    if (!session_)
        return false;
    DebugPhase phase = session_->state().phase;
    return phase != DebugPhase::Idle && phase != DebugPhase::Ended;
}

// Marks the view changed as soon as a command is sent, since the session is busy from then on and
// view() no longer reports it as stopped.
bool DebugController::forward(bool sent)
{
    changed_ = changed_ || sent;
    return sent;
}

bool DebugController::continueRun() { return session_ && forward(session_->continueRun()); }
bool DebugController::stepOver() { return session_ && forward(session_->stepOver()); }
bool DebugController::stepInto() { return session_ && forward(session_->stepInto()); }
bool DebugController::stepOut() { return session_ && forward(session_->stepOut()); }
bool DebugController::runToLine(int line) { return session_ && forward(session_->runToLine(line)); }

// Works from any state, including before the first start and after a failed one. The session goes
// first because its exit command needs the gdb process, which is killed right after.
void DebugController::stop()
{
    waitingForConsole_ = false;
    if (session_) {
        // An ended program's process id may be another process's by now.
        bool programLives = session_->state().phase != DebugPhase::Ended;
        session_->stop();
        gdb_.kill(programLives ? session_->programPid() : 0);
    }
    session_.reset();
    gdb_ = GdbProcess();
    console_.close();
    changed_ = true;
}

void DebugController::toggleBreakpoint(int line)
{
    if (session_)
        session_->toggleBreakpoint(line);
    changed_ = true;
}

// Leaves changed_ alone: the session's callback sets it once the new frame's values have arrived.
void DebugController::selectFrame(int level)
{
    if (session_)
        session_->selectFrame(level);
}

void DebugController::addWatch(const std::string &expression)
{
    watches_.push_back(expression);
    changed_ = true;
    if (session_)
        session_->addWatch(expression);
}

// Adds and removals go to both lists, so one index names the same watch in each. An index past the
// end is ignored by both.
void DebugController::removeWatch(size_t index)
{
    if (index < watches_.size())
        watches_.erase(watches_.begin() + static_cast<std::ptrdiff_t>(index));
    if (session_)
        session_->removeWatch(index);
    changed_ = true;
}

DebugView DebugController::view() const
{
    DebugView view = session_ ? makeDebugView(session_->state(), active(), activity_) : DebugView();
    view.active = active();
    view.stopped = view.stopped && session_->canStep();   // not while gdb still answers
    // Without a session the watches are listed by name with no value, so the student can still see
    // and edit them.
    if (!session_) {
        view.breakpointLines = breakpoints_;
        for (const std::string &expression : watches_)
            view.watches.push_back({expression, "", false, false, {}});
    }
    // Replaces whatever status the session gave, until the next start() clears it.
    if (!problem_.empty())
        view.status = problem_;
    return view;
}

} // namespace lanque
