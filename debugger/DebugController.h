#pragma once

#include "CodePage.h"
#include "DebugPlan.h"
#include "DebugSession.h"
#include "DebugView.h"
#include "Diagnostic.h"
#include "GdbProcess.h"
#include "ProgramConsole.h"
#include "Terminal.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace lanque {

// What both windows' 调试 menu does, without a window: writes the
// student's text for a compile with debugging information, opens the
// program's console, runs gdb through a DebugSession and turns its state
// into a DebugView. A window compiles with plan().compile itself (as its
// 编译运行 does), forwards its commands here, calls poll() from a timer
// while active() and draws view().
// Breakpoints are the window's markers until a session starts; during one
// they are the session's, and view().breakpointLines says where gdb put them.
class DebugController {
public:
    static constexpr int kPollMs = 50;

    explicit DebugController(CodePage programText);
    ~DebugController();

    // Whether gdb is on the search path; if not, problem says how to get it.
    static bool gdbFound(std::string &problem);
    // Writes the text (bytes in the code page) to the private folder; false
    // with a message (Chinese) when it cannot.
    bool prepare(const std::string &sourceBytes, std::string &problem);
    const DebugPlan &plan() const { return plan_; }
    // The problem list's rows for what the compile of plan().compile printed.
    std::vector<Diagnostic> readCompile(const std::string &output) const;
    const std::string &sourcePath() const { return sourcePath_; }

    // Starts debugging the program plan().compile built, stopping at the
    // first breakpoint of `breakpoints` it reaches, else at the first line
    // of main. The terminal opens the program's console (an empty prefix:
    // none). False with a message when gdb is missing or cannot start.
    bool start(const std::vector<int> &breakpoints, const TerminalChoice &terminal, std::string &problem);
    // Reads gdb's output, waiting up to waitMs; true when the view changed.
    bool poll(int waitMs = 0);
    bool active() const;

    bool continueRun();
    bool stepOver();
    bool stepInto();
    bool stepOut();
    bool runToLine(int line);
    // Ends the program, gdb and the console; the text is the student's again.
    void stop();
    void toggleBreakpoint(int line);
    void selectFrame(int level);
    // Watches stay for the sessions that follow.
    void addWatch(const std::string &expression);
    void removeWatch(size_t index);

    DebugView view() const;

private:
    bool startGdb(const std::string &tty, std::string &problem);
    bool waitForConsole();
    bool forward(bool sent);
    void watchActivity();

    CodePage programText_;
    DebugPlan plan_;
    std::string sourcePath_;
    std::string sourceBytes_;
    std::string folder_;
    std::vector<int> breakpoints_;
    std::vector<std::string> watches_;   // kept from one session to the next
    GdbProcess gdb_;
    std::unique_ptr<DebugSession> session_;
    ProgramConsole console_;
    bool waitingForConsole_ = false;
    std::chrono::steady_clock::time_point consoleDeadline_;
    std::string problem_;   // the last failure outside gdb (Chinese)
    bool changed_ = false;
    ProgramActivity activity_ = ProgramActivity::Unknown;
};

// The view of a session's state: the frames as text, values with their
// parts as rows, the line to mark (the selected frame's, when it has source).
// While the program runs the notice says so (and that it waits for input,
// when `activity` tells), not why it stopped before.
DebugView makeDebugView(const DebugState &state, bool active,
                        ProgramActivity activity = ProgramActivity::Unknown);

// The notices while the program runs.
inline constexpr const char *kRunningNotice = "程序正在运行…";
inline constexpr const char *kWaitingNotice = "等待输入：请在调试控制台里输入";
inline constexpr const char *kRunningMaybeWaitingNotice = "程序正在运行（要输入时，请在调试控制台里输入）";

} // namespace lanque
