#include "RunLauncher.h"

#include "CompileCommand.h"
#include "CompileReport.h"
#include "FileRead.h"
#include "LaunchSteps.h"
#include "LineNames.h"
#include "LoopProbe.h"
#include "RunOutcome.h"
#include "SearchPath.h"
#include "SourceText.h"
#include "ValueProbe.h"

namespace lanque {

bool RunLauncher::start(const std::string &source, const TerminalChoice &terminal, const RunChecks &checks)
{
    if (busy_ || !compilerFound())
        return false;
    busy_ = true;
    watchingEnd_ = consoleEnded_ = probing_ = false;
    terminal_ = terminal;
    cpuSeconds_ = checks.cpuSeconds;
    if (!prepare(source, checks))
        return false;
    return launch(plan_.compileCommand, [this] { runProgram(); });
}

// Without one the compile script would only say so in the shell's words
// (cmd's in the console's code page) and a Wine `where` finds anything.
bool RunLauncher::compilerFound()
{
    if (!findOnSearchPath(kCompilerProgram).empty())
        return true;
    std::vector<Diagnostic> rows = noCompilerReport();
    if (onProblems_)
        onProblems_(rows);
    if (onFailed_)
        onFailed_(rows.front().hint);
    return false;
}

// The source, no program, status or report left from an earlier run, and
// the compile script.
bool RunLauncher::prepare(const std::string &source, const RunChecks &checks)
{
    std::string problem;
    std::string folder;
    bool ok = launch::privateFolder(folder, problem);
    if (ok) {
        plan_ = makeRunPlan(folder, kNativeForm, checks);
        ok = launch::writeFresh(plan_.sourcePath, source, 0600, problem) &&
             launch::removeOld(plan_.programPath, problem) && launch::removeOld(plan_.statusPath, problem) &&
             launch::removeOld(plan_.reportPath, problem) && launch::removeOld(plan_.valuesPath, problem) &&
             launch::writeFresh(plan_.compileScriptPath, plan_.compileScript, 0700, problem);
    }
    if (!ok)
        stop(problem);
    return ok;
}

bool RunLauncher::launch(const std::vector<std::string> &command, std::function<void()> then)
{
    std::string problem;
    child_ = terminal_.prefix.empty()
                 ? launch::startAttached(command, command.back(), problem, plan_.directory)
                 : launch::startShown(terminal_, command, command.back(), problem, plan_.directory);
    if (!child_.started()) {
        stop(problem);
        return false;
    }
    then_ = std::move(then);
    return true;
}

void RunLauncher::runProgram()
{
    if (onCompileEnded_)
        onCompileEnded_(plan_.logPath);
    std::string problem;
    if (!launch::writeFresh(plan_.runScriptPath, plan_.runScript, 0700, problem)) {
        stop(problem);
        return;
    }
    consoleEnded_ = false;
    if (launch(plan_.runCommand, [this] { consoleEnded_ = true; }))
        watchingEnd_ = true;
}

// The run script writes the status file as soon as the program has ended,
// before its end line and its pause.
bool RunLauncher::programHasEnded() const
{
    return readRunEnd(plan_.statusPath, kNativeForm).has_value();
}

// The rows at once; the probe, when there is one, fills them in later.
void RunLauncher::programEnded()
{
    watchingEnd_ = false;
    probing_ = startValueProbe();
    report(probing_);
}

// A checked run, with gdb installed: Posix replays a fault the checks
// placed on a line that names variables for their values, or a stop at the
// CPU limit for the line it looped on (LoopProbe); Windows a crash without
// a line for the line (ValueProbe). False when there is nothing to probe or
// the probe cannot start.
bool RunLauncher::startValueProbe()
{
    if (!plan_.checked || findOnSearchPath("gdb").empty())
        return false;
    probeSeconds_ = kProbeSeconds;
    std::optional<ValueProbe> probe = kNativeForm == ScriptForm::Windows ? lineProbe() : valueProbe();
    return probe && startProbe(*probe);
}

std::optional<ValueProbe> RunLauncher::valueProbe()
{
    std::optional<RunEnd> run = readRunEnd(plan_.statusPath, ScriptForm::Posix, plan_.reportPath);
    if (run && ranOutOfCpuTime(run->end)) {
        probeSeconds_ = kLoopProbeSeconds;
        return makeLoopProbe(plan_.programPath, plan_.inputPath, plan_.valuesPath);
    }
    RunFault fault = readRunFault(plan_, ScriptForm::Posix);
    SourceText source(readRegularFile(plan_.sourcePath, kMaxSourceBytes).bytes);
    std::vector<std::string> names = fault.line > 0 ? namesOnLine(source.line(fault.line)) : std::vector<std::string>{};
    if (names.empty())
        return std::nullopt;
    return makeValueProbe(plan_.sourcePath, fault.line, names, plan_.programPath, plan_.inputPath, plan_.valuesPath,
                          cpuSeconds_);
}

std::optional<ValueProbe> RunLauncher::lineProbe() const
{
    std::optional<RunEnd> run = readRunEnd(plan_.statusPath, ScriptForm::Windows, plan_.reportPath);
    if (!run || !run->end.crashed() || readRunFault(plan_, ScriptForm::Windows).line > 0)
        return std::nullopt;
    return makeLineProbe(plan_.directory, plan_.programPath, plan_.valuesPath);
}

// Runs the probe (Posix: with no console; Windows: in a console of its
// own, as ChildProcess starts every program there) beside the program's
// console; it is done once it has ended, or after its seconds and a little
// more.
// Limitation: Windows cannot end a probe that runs on (a replay that loops
// where the first run crashed): it is left running.
bool RunLauncher::startProbe(const ValueProbe &probe)
{
    std::string problem;
    if (!launch::writeFresh(probe.scriptPath, probe.script, 0600, problem))
        return false;
    probe_ = launch::startAttached(probe.command, "gdb", problem, plan_.directory);
    if (!probe_.started())
        return false;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(probeSeconds_ + 3);
    return true;
}

void RunLauncher::report(bool analysing)
{
    if (onProgramEnded_)
        onProgramEnded_(plan_.logPath, analysing);
}

void RunLauncher::finish()
{
    busy_ = false;
    if (onFinished_)
        onFinished_();
}

void RunLauncher::poll()
{
    if (then_ && child_.poll()) {
        auto then = std::move(then_);
        then_ = nullptr;
        then();
    }
    if (busy_ && (watchingEnd_ || probing_ || consoleEnded_))
        pollProgram();
}

// The program's end (or its console's, when it was closed first), the
// probe's, and the run's once both the console and the probe are done.
void RunLauncher::pollProgram()
{
    if (watchingEnd_ && (consoleEnded_ || programHasEnded()))
        programEnded();
    bool late = deadline_ && std::chrono::steady_clock::now() > *deadline_;
    if (probing_ && (probe_.poll() || late)) {
        probing_ = false;
        deadline_.reset();
        report(false);
    }
    if (consoleEnded_ && !watchingEnd_ && !probing_) {
        consoleEnded_ = false;
        finish();
    }
}

void RunLauncher::stop(const std::string &message)
{
    then_ = nullptr;
    busy_ = false;
    if (onFailed_)
        onFailed_(message);
}

} // namespace lanque
