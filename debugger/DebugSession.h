#pragma once

#include "CodePage.h"
#include "DebugState.h"
#include "MiRecord.h"
#include "StopReason.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// One debugging session over GDB/MI, as a state machine that knows nothing
// of processes or windows: commands go out through the sender given (one
// line each, without its line end), gdb's output comes in through feed(),
// and state() holds what a window draws. After a stop the session asks gdb
// for the stack, the selected frame's variables and the watches, and calls
// onChanged once every answer is in (busy() is false then).
// Step commands are taken only while stopped and not busy; otherwise they
// return false and send nothing.
class DebugSession {
public:
    using Sender = std::function<void(const std::string &line)>;

    // programText: the code page the program's strings are in.
    DebugSession(Sender send, CodePage programText);

    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
    const DebugState &state() const { return state_; }
    bool busy() const { return !pending_.empty(); }
    bool canStep() const { return state_.phase == DebugPhase::Stopped && !busy(); }
    // The program's process id once it runs (0 before).
    int programPid() const { return programPid_; }

    // Sets gdb up, puts the breakpoints into sourcePath and runs the
    // program, which stops at the first breakpoint it reaches, or at the
    // first line of main when no breakpoint is set. tty: the terminal the
    // program reads and writes (empty: gdb's own, or a console of its own).
    void start(const std::string &sourcePath, const std::string &tty, bool ownConsole);
    bool continueRun();
    bool stepOver();
    bool stepInto();
    bool stepOut();
    bool runToLine(int line);
    // Ends the program and gdb.
    void stop();
    // gdb has ended (its output closed); the session is over.
    void gdbEnded();

    // Sets or clears the breakpoint on a line (the line the user gave or
    // the one gdb moved it to); before start() too.
    void toggleBreakpoint(int line);
    void selectFrame(int level);
    void addWatch(const std::string &expression);
    void removeWatch(size_t index);

    void feed(std::string_view line);

private:
    using Handler = std::function<void(const MiRecord &)>;

    void send(const std::string &command, Handler handler = {});
    bool resume(DebugAction action, const std::string &command);
    void insertBreakpoint(size_t index);
    void onResult(const MiRecord &record);
    void onAsync(const MiRecord &record);
    void onStopped(const MiValue &results);
    void onFrames(const MiValue &stack);
    void refreshVariables();
    void onTypes(const MiValue &variables);
    void onValues(const MiValue &variables);
    void refreshWatches();
    Variable readValue(Variable variable, const std::string &gdbText, const std::string &key);
    void markChanged(Variable &variable, const std::string &key);

    Sender send_;
    CodePage programText_;
    std::function<void()> onChanged_;
    DebugState state_;
    std::string sourcePath_;
    std::map<long long, Handler> pending_;
    long long nextToken_ = 1;
    DebugAction lastAction_ = DebugAction::Start;
    int startBreakpoint_ = 0;
    int cursorBreakpoint_ = 0;
    int thread_ = 1;
    int programPid_ = 0;
    bool changed_ = false;
    // Values by function and name at the stop before this one, and at this one.
    std::map<std::string, std::string> lastStopValues_;
    std::map<std::string, std::string> thisStopValues_;
};

} // namespace lanque
