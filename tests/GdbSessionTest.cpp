/*
 * Drives a real gdb through DebugSession on small test programs and checks the state reported
 * after a stop. start() compiles the program if needed, launches gdb, toggles breakpoints and then
 * starts the session; a test then issues a command, calls settle() and reads state(). Commands
 * leave through the lambda around gdb.send, and answers come back when settle() feeds gdb's lines
 * to the session. The program's own output takes another path, a pseudo-terminal read by
 * ProgramTerminal. Expected line numbers and values follow the test programs' text, so an edit
 * there means new numbers here.
 */
#include "DebugPlan.h"
#include "DebugSession.h"
#include "GdbProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lanque {
namespace {

const std::string kDir = LANQUE_DEBUGGER_DIR;

std::string source(const std::string &name) { return kDir + "/" + name + ".cpp"; }

// The test program, built as the debugger builds it into the build tree's
// folder, once: later tests (each its own process) find it there. Built
// under a name of its own, then renamed, so tests running side by side
// never see half a program.
std::string program(const std::string &name)
{
    namespace fs = std::filesystem;
    std::string path = std::string(LANQUE_GDB_PROGRAMS_DIR) + "/" + name;
    std::error_code error;
    // A program at least as new as its source is reused; editing the source makes it older than
    // the source and forces a new build.
    if (fs::exists(path) && fs::last_write_time(path, error) >= fs::last_write_time(source(name), error))
        return path;
    fs::create_directories(LANQUE_GDB_PROGRAMS_DIR);
    // The process id keeps two tests that build at the same time from writing to one file.
    std::string building = path + "." + std::to_string(getpid());
    std::string line;
    // Only the compile step of the plan is used here. Quoting word by word keeps paths with spaces
    // or shell signs whole when system() hands the line to sh.
    for (const std::string &word : makeDebugPlan(source(name), building, ScriptForm::Posix).compile.argv)
        line += quoteForSh(word) + " ";
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The failing
    // command line is printed with the error.
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    fs::rename(building, path, error);
    return path;
}

// A terminal for the program: gdb gets its name, the test reads what the
// program printed from the other side.
class ProgramTerminal {
public:
    ProgramTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The other side can be opened only after grantpt and unlockpt, so the name is taken last;
        // if a step fails, name_ stays empty.
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            name_ = ptsname(master_);
        // Without this, read() would block as soon as the program had nothing more to print.
        fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~ProgramTerminal()
    {
        // The test for a positive id matters: kill() with 0 would hit the test's own process
        // group, and with -1 nearly every process of the user.
        if (holder_ > 0) {
            kill(holder_, SIGKILL);
            // Collects the killed child so that no zombie is left behind.
            waitpid(holder_, nullptr, 0);
        }
        close(master_);
    }
    const std::string &name() const { return name_; }
    // Makes the terminal the controlling terminal of a session of its own,
    // as a console's shell holds it.
    void holdAsConsole()
    {
        holder_ = fork();
        if (holder_ == 0) {
            // setsid() gives the child a session without a controlling terminal. On Linux the
            // terminal it opens next, without O_NOCTTY, then becomes that controlling terminal, so
            // the order counts.
            setsid();
            open(name_.c_str(), O_RDWR);
            pause();
            _exit(0);
        }
        // Gives the child time to take the terminal before gdb is told to use it; nothing reports
        // back when it has done so.
        usleep(100000);
    }
    // Returns everything printed since the start, not just the new part, so a search still
    // succeeds when the text arrives in pieces. The loop ends when there is nothing to read or on
    // an error.
    std::string read()
    {
        char buffer[4096];
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
            output_.append(buffer, static_cast<size_t>(n));
        return output_;
    }

private:
    int master_ = -1;
    pid_t holder_ = 0;
    std::string name_;
    std::string output_;
};

// gdb on one test program through the shared session.
class GdbSession : public ::testing::Test {
protected:
    GdbProcess gdb;
    // The lambda reaches gdb through this, so it still sends to the right process after start()
    // has replaced the empty gdb with a launched one.
    DebugSession session{[this](const std::string &line) { gdb.send(line); }, CodePage::utf8()};
    ProgramTerminal terminal;
    std::string source;

    void start(const std::string &name, std::initializer_list<int> breakpoints = {})
    {
        // The qualifier is needed because the member source hides the function of that name.
        source = lanque::source(name);
        DebugPlan plan = makeDebugPlan(source, program(name), ScriptForm::Posix);
        gdb = GdbProcess::start(plan.gdb);
        ASSERT_TRUE(gdb.running()) << gdb.error();
        for (int line : breakpoints)
            session.toggleBreakpoint(line);
        session.start(source, terminal.name(), plan.ownConsole);
        settle();
    }
    void addWatch(const std::string &expression)
    {
        session.addWatch(expression);
        settle();
    }
    // Feeds gdb's lines until the session is stopped or over with every
    // answer in; fails after ten seconds.
    void settle()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto settled = [this] {
            DebugPhase phase = session.state().phase;
            // Both halves are needed: the phase can already be Stopped while answers about
            // variables or frames are still on their way.
            return !session.busy() && (phase == DebugPhase::Stopped || phase == DebugPhase::Ended);
        };
        // Also ends when gdb exits, so a dead gdb fails the test at once instead of using up the
        // ten seconds.
        while (!settled() && gdb.running() && std::chrono::steady_clock::now() < deadline)
            for (const std::string &line : gdb.readLines(50))
                session.feed(line);
        // ASSERT leaves settle() alone, not the test that called it; the checks after the call
        // still run.
        ASSERT_TRUE(settled()) << "gdb did not answer in time; last stop: " << session.state().stop.message;
    }
    const DebugState &state() const { return session.state(); }
    // Gives the first variable of that name in the selected frame's list. The reference points
    // into the session's state, so read it before feeding more lines. An unknown name fails the
    // test and yields an empty variable, which lets the remaining checks run.
    const Variable &variable(const std::string &name)
    {
        for (const Variable &v : state().variables)
            if (v.name == name)
                return v;
        static const Variable none;
        ADD_FAILURE() << "no variable " << name;
        return none;
    }
};

TEST_F(GdbSession, WithoutBreakpointsItStopsAtTheFirstLineOfMainAndStepsOverLinesWithoutCode)
{
    start("sample");
    EXPECT_EQ(state().stop.kind, StopKind::Start);
    EXPECT_EQ(state().stop.line, 14);
    EXPECT_EQ(state().stop.file, source);
    ASSERT_TRUE(session.stepOver());
    settle();
    EXPECT_EQ(state().stop.kind, StopKind::Step);
    EXPECT_EQ(state().stop.line, 17);
}

TEST_F(GdbSession, BreakpointOnALineWithoutCodeMovesToTheNextCodeLine)
{
    start("sample", {15, 23});
    ASSERT_EQ(state().breakpoints.size(), 2u);
    EXPECT_EQ(state().breakpoints[0].actualLine, 17);
    EXPECT_EQ(state().breakpoints[1].actualLine, 23);
    EXPECT_EQ(state().stop.kind, StopKind::Breakpoint);
    EXPECT_EQ(state().stop.line, 17);
    ASSERT_TRUE(session.continueRun());
    settle();
    EXPECT_EQ(state().stop.line, 23);
    EXPECT_EQ(state().stop.message, "停在断点：第 23 行。");
}

TEST_F(GdbSession, StepIntoAFunctionSeeTheStackAndStepOut)
{
    start("sample", {23});
    ASSERT_TRUE(session.stepInto());
    settle();
    EXPECT_EQ(state().stop.line, 8) << "into square, not into the vector's operator[]";
    ASSERT_EQ(state().frames.size(), 2u);
    EXPECT_EQ(state().frames[0].function, "square");
    EXPECT_EQ(state().frames[1].line, 23);
    EXPECT_EQ(variable("n").value, "90");
    EXPECT_TRUE(variable("n").argument);

    // Frame 0 is the innermost, so frame 1 is the caller, and the variables become the caller's.
    session.selectFrame(1);
    settle();
    EXPECT_EQ(variable("scores").value, "std::vector of length 3, capacity 3 = {90, 85, 77}");

    // Stepping goes on in the innermost function even though its caller was selected: it moves
    // from 8 to 9 inside square, and the selection returns to frame 0.
    ASSERT_TRUE(session.stepOver());
    settle();
    EXPECT_EQ(state().stop.line, 9);
    EXPECT_EQ(state().selectedFrame, 0);
    EXPECT_EQ(variable("result").value, "8100");
    EXPECT_TRUE(variable("result").changed);
    ASSERT_TRUE(session.stepOut());
    settle();
    EXPECT_EQ(state().stop.kind, StopKind::Finish);
    // Back on 23, not on the next line, because the call was in the middle of that line. The value
    // returned is 90 * 90 = 8100.
    EXPECT_EQ(state().stop.line, 23);
    EXPECT_EQ(state().stop.returnValue, "8100");
}

TEST_F(GdbSession, RunToCursorShowsArraysContainersChineseTextAndWatches)
{
    start("sample");
    addWatch("scores[1] * 2");
    // An unknown name keeps its place in the list and shows a message as its value, so it does not
    // disturb the watch before it.
    addWatch("nosuch");
    ASSERT_TRUE(session.runToLine(22));
    settle();
    EXPECT_EQ(state().stop.kind, StopKind::Cursor);
    EXPECT_EQ(state().stop.line, 22);
    const std::string &numbers = variable("numbers").value;
    // rfind with position 0 tests for a prefix. Of the elements 0 to 149 the first hundred are
    // shown, so the text ends at 99 and ", 100" must not occur.
    EXPECT_EQ(numbers.rfind("{0, 1, 2, 3,", 0), 0u) << numbers;
    EXPECT_NE(numbers.find(" 99...}（共 150 个元素，只显示前 100 个）"), std::string::npos) << numbers;
    EXPECT_EQ(numbers.find(", 100"), std::string::npos) << numbers;
    EXPECT_EQ(variable("scores").value, "std::vector of length 3, capacity 3 = {90, 85, 77}");
    EXPECT_EQ(variable("greeting").value, "\"你好，世界\"");
    EXPECT_EQ(variable("ages").value, "std::map with 1 element = {[\"小明\"] = 18}");
    ASSERT_EQ(state().watches.size(), 2u);
    // scores[1] is 85, doubled 170.
    EXPECT_EQ(state().watches[0].value, "170");
    EXPECT_EQ(state().watches[1].value, "这里没有叫 nosuch 的变量或函数。");
}

TEST_F(GdbSession, ValuesThatChangedSinceTheLastStopAreMarked)
{
    start("sample", {23});
    ASSERT_TRUE(session.continueRun());
    settle();
    EXPECT_EQ(state().stop.line, 23);
    // The first stop at 23 is with i = 0; one continueRun() goes once round the loop, which
    // changes i and total but not scores or greeting.
    EXPECT_EQ(variable("i").value, "1");
    EXPECT_TRUE(variable("i").changed);
    EXPECT_TRUE(variable("total").changed);
    EXPECT_FALSE(variable("scores").changed);
    EXPECT_FALSE(variable("greeting").changed);
}

// A watch is marked at the stop where its value changed and only there.
TEST_F(GdbSession, AWatchIsMarkedOnlyAtTheStopWhereItChanged)
{
    start("sample", {23});
    addWatch("i > 0");
    // i is 0 when the watch is added, so it starts as false. At i = 1 it turns true and is marked;
    // at i = 2 it is still true and must not be.
    const std::vector<std::pair<const char *, bool>> stops = {{"true", true}, {"true", false}};
    for (const auto &[value, changed] : stops) {
        ASSERT_TRUE(session.continueRun());
        settle();
        ASSERT_EQ(state().watches.size(), 1u);
        EXPECT_EQ(state().watches[0].value, value);
        EXPECT_EQ(state().watches[0].changed, changed) << "i = " << variable("i").value;
    }
}

TEST_F(GdbSession, TheProgramsOutputGoesToItsTerminalAndItsExitCodeIsTold)
{
    start("sample");
    ASSERT_TRUE(session.continueRun());
    settle();
    EXPECT_EQ(state().phase, DebugPhase::Ended);
    EXPECT_EQ(state().stop.message, "程序结束（返回值 3）。");
    // The exit is told by gdb and the text comes through the terminal, two separate channels, so
    // the text may arrive after the session has ended.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (terminal.read().find("1491") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        usleep(20000);
    // 21254 is the sum of the squared scores: 8100 + 7225 + 5929.
    EXPECT_NE(terminal.read().find("你好，世界 21254 1491"), std::string::npos) << terminal.read();
}

// The console's shell holds its terminal: the program's output is all the
// student sees there, no gdb warning about the terminal.
TEST_F(GdbSession, AConsoleHeldByItsShellShowsTheProgramAlone)
{
    // Must come before start(), which hands the terminal's name to gdb.
    terminal.holdAsConsole();
    start("sample");
    ASSERT_TRUE(session.continueRun());
    settle();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (terminal.read().find("1491") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        usleep(20000);
    std::string shown = terminal.read();
    EXPECT_NE(shown.find("你好，世界 21254 1491"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("warning"), std::string::npos) << shown;
    // A line beginning with &" is gdb's machine interface passing on its log text; none of it
    // belongs on the student's screen.
    EXPECT_EQ(shown.find("&\""), std::string::npos) << shown;
}

TEST_F(GdbSession, SteppingPastTheEndOfMainRunsTheProgramToItsEnd)
{
    start("sample", {25});
    EXPECT_EQ(state().stop.line, 25);
    // Leaving main may take more than one step, from its last lines to the closing brace and
    // beyond, so up to three are allowed and the loop ends once the program is over.
    for (int steps = 0; steps < 3 && state().phase == DebugPhase::Stopped; ++steps) {
        ASSERT_TRUE(session.stepOver());
        settle();
    }
    EXPECT_EQ(state().phase, DebugPhase::Ended) << state().stop.message;
    EXPECT_EQ(state().stop.message, "程序结束（返回值 3）。");
}

TEST_F(GdbSession, ACrashStopsAtTheLineWithItsVariablesThenEndsTheProgram)
{
    start("crash");
    ASSERT_TRUE(session.continueRun());
    settle();
    EXPECT_EQ(state().stop.kind, StopKind::Crashed);
    EXPECT_EQ(state().stop.line, 5);
    EXPECT_NE(state().stop.message.find("空指针"), std::string::npos) << state().stop.message;
    ASSERT_EQ(state().frames.size(), 2u);
    EXPECT_EQ(state().frames[1].line, 12);
    EXPECT_EQ(variable("p").value, "0x0");
    // Going on after the crash lets the signal reach the program, so it ends as Killed and not
    // with a return value.
    ASSERT_TRUE(session.continueRun());
    settle();
    EXPECT_EQ(state().phase, DebugPhase::Ended);
    EXPECT_EQ(state().stop.kind, StopKind::Killed);
}

TEST_F(GdbSession, StopEndsARunningProgramAndGdb)
{
    start("loop");
    ASSERT_TRUE(session.continueRun());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // settle() cannot serve here: it waits for a stop or an end, and this test needs the program
    // while it runs.
    while (state().phase != DebugPhase::Running && std::chrono::steady_clock::now() < deadline)
        for (const std::string &line : gdb.readLines(50))
            session.feed(line);
    ASSERT_EQ(state().phase, DebugPhase::Running);
    // Taken before stop(), since it is needed afterwards to check that the process is gone.
    int pid = session.programPid();
    ASSERT_GT(pid, 0);
    session.stop();
    // Once stop() has been called, further commands are refused.
    EXPECT_FALSE(session.stepOver());
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gdb.running() && std::chrono::steady_clock::now() < deadline)
        gdb.readLines(50);
    EXPECT_FALSE(gdb.running()) << "gdb did not leave";
    gdb.kill(pid);
    // Signal 0 delivers nothing and just asks whether the process exists; a nonzero result means
    // it could not be reached.
    EXPECT_NE(::kill(pid, 0), 0) << "the program still runs";
}

// A gdb that is not there, or dies: the launcher says so at once and the
// session ends with a message instead of waiting for answers.
TEST(GdbProcess, AMissingGdbEndsTheSessionWithAMessage)
{
    GdbProcess gdb = GdbProcess::start({{"/nonexistent/gdb", "--interpreter=mi3"}, {}});
    DebugSession session([&gdb](const std::string &line) { gdb.send(line); }, CodePage::utf8());
    session.start(source("sample"), "", false);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gdb.running() && std::chrono::steady_clock::now() < deadline)
        for (const std::string &line : gdb.readLines(50))
            session.feed(line);
    ASSERT_FALSE(gdb.running());
    // The session sees only the lines it is fed, so whoever owns the process has to tell it that
    // gdb has gone. That call must also clear the pending answers, or busy() would stay true.
    session.gdbEnded();
    EXPECT_EQ(session.state().phase, DebugPhase::Ended);
    EXPECT_FALSE(session.busy());
    EXPECT_EQ(session.state().notice, "调试器 gdb 意外退出了。");
    EXPECT_NE(missingGdbMessage(ScriptForm::Posix).find("apt install gdb"), std::string::npos);
    EXPECT_NE(missingGdbMessage(ScriptForm::Windows).find("安装环境"), std::string::npos);
}

} // namespace
} // namespace lanque
