#pragma once

#include "ChildProcess.h"
#include "Diagnostic.h"
#include "RunPlan.h"
#include "Terminal.h"
#include "ValueProbe.h"

#include <chrono>
#include <optional>

#include <functional>
#include <string>
#include <vector>

namespace lanque {

// Carries out compile-and-run without blocking the window: writes the
// source and the compile script, runs it in a console and, once it has
// ended, writes and runs the run script. One run at a time. A file that
// cannot be written or a script that cannot be started stops the run with a
// message; nothing stale is run. Without a g++ on the search path nothing
// is written or run: the problem list gets a row and the user a message
// that say how to install it. Closing the editor mid-run leaves the
// console to finish by itself.
// The front end calls poll() from its own timer (about every kPollMs) while
// busy(); the callbacks run inside start() or poll(), on that thread.
class RunLauncher {
public:
    static constexpr int kPollMs = 50;

    // message: UTF-8, for the user.
    void setOnFailed(std::function<void(const std::string &message)> onFailed) { onFailed_ = std::move(onFailed); }
    void setOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }
    // The compile script has ended; g++'s output is in the log file (a path
    // in the file system's bytes).
    void setOnCompileEnded(std::function<void(const std::string &logPath)> onCompileEnded)
    {
        onCompileEnded_ = std::move(onCompileEnded);
    }

    // Rows for the problem list that no compile produced (no compiler).
    void setOnProblems(std::function<void(const std::vector<Diagnostic> &rows)> onProblems)
    {
        onProblems_ = std::move(onProblems);
    }
    // The program has ended (or its console was closed): the status file
    // beside the log says how, and readRunReport(logPath, analysing) gives
    // its row. Called as soon as the program has ended, while its console
    // still shows the end line; `analysing`: gdb is at work on the row's
    // values or line, and the call comes again, with false, when it is done.
    void setOnProgramEnded(std::function<void(const std::string &logPath, bool analysing)> onProgramEnded)
    {
        onProgramEnded_ = std::move(onProgramEnded);
    }

    bool busy() const { return busy_; }
    // Starts a run for the source text (bytes in the code page), showing the
    // scripts through `terminal`; `checks` on: 检查运行, and where gdb is
    // installed the probe runs once the program has ended, beside its
    // console (ValueProbe, LoopProbe); the run is over when both have ended.
    // False when a run is under way or a step failed before anything was
    // started.
    bool start(const std::string &source, const TerminalChoice &terminal, const RunChecks &checks = {});
    // Moves the run on when the script it waits for has ended.
    void poll();

private:
    bool compilerFound();
    bool prepare(const std::string &source, const RunChecks &checks);
    bool launch(const std::vector<std::string> &command, std::function<void()> then);
    void runProgram();
    bool programHasEnded() const;
    void programEnded();
    bool startValueProbe();
    std::optional<ValueProbe> valueProbe();
    std::optional<ValueProbe> lineProbe() const;
    bool startProbe(const ValueProbe &probe);
    void pollProgram();
    void report(bool analysing);
    void finish();
    void stop(const std::string &message);

    RunPlan plan_;
    int cpuSeconds_ = 0;
    int probeSeconds_ = 0;   // the probe's waiting limit
    std::optional<std::chrono::steady_clock::time_point> deadline_;   // of the probe
    TerminalChoice terminal_;
    ChildProcess child_;       // the console of the script under way
    ChildProcess probe_;       // gdb, after the program has ended
    bool watchingEnd_ = false; // the run script runs; the program's end not yet seen
    bool consoleEnded_ = false;
    bool probing_ = false;
    std::function<void()> then_;
    std::function<void(const std::string &)> onFailed_;
    std::function<void()> onFinished_;
    std::function<void(const std::string &)> onCompileEnded_;
    std::function<void(const std::vector<Diagnostic> &)> onProblems_;
    std::function<void(const std::string &, bool)> onProgramEnded_;
    bool busy_ = false;
};

} // namespace lanque
