/*
 * Replays recorded gdb dialogues through a DebugSession and checks the state it reports; no gdb
 * runs here. The session's sender hands each command to a ScriptedGdb, which queues the answer,
 * and pump feeds the queued lines back until none is left. Because nothing is fed before pump is
 * called, a test can also look at the moment between a command and its answer. The fixture's tests
 * begin at the first stop; the other tests build their own session because they start it
 * differently.
 */
#include "DebugSession.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace lanque {
namespace {

// gdb as a recorded script answers it: each command the session sends gets
// the answer of the first unused script entry its text starts with, or
// "^done". `crlf`: lines end as gdb.exe writes them on Windows.
class ScriptedGdb {
public:
    // A line starting with "> " opens an entry and the lines after it are its answer; lines before
    // the first entry are dropped. A script that cannot be read leaves no entries and so fails
    // here, under its name.
    ScriptedGdb(const std::string &scriptName, bool crlf) : crlf_(crlf)
    {
        std::ifstream file(std::string(LANQUE_DEBUGGER_DIR) + "/" + scriptName, std::ios::binary);
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("> ", 0) == 0)
                entries_.push_back({line.substr(2), {}, false});
            else if (!entries_.empty())
                entries_.back().answer.push_back(line);
        }
        EXPECT_FALSE(entries_.empty()) << scriptName;
    }

    // The sender keeps a pointer to this object, so the ScriptedGdb must outlive the session and
    // stay where it is.
    DebugSession::Sender sender()
    {
        return [this](const std::string &line) { answer(line); };
    }
    // Feeds the queued answers until none is left (answers may send more).
    void pump(DebugSession &session)
    {
        while (!queue_.empty()) {
            std::string line = queue_.front();
            queue_.pop_front();
            session.feed(line);
        }
    }
    const std::vector<std::string> &sent() const { return sent_; }
    // Looks at everything sent since construction, so an expected false speaks for the whole
    // session, the setup included.
    bool sentStartingWith(const std::string &text) const
    {
        for (const std::string &command : sent_)
            if (command.rfind(text, 0) == 0)
                return true;
        return false;
    }

private:
    // An entry answers once, so a command recorded several times gets its answers in script order.
    struct Entry {
        std::string command;
        std::vector<std::string> answer;
        bool used;
    };

    void answer(const std::string &line)
    {
        // A leading number is the command's token: "12-exec-run" splits into 12 and "-exec-run".
        size_t digits = line.find_first_not_of("0123456789");
        std::string token = line.substr(0, digits), command = line.substr(digits);
        sent_.push_back(command);
        for (Entry &entry : entries_) {
            // The entry's text need only be a prefix of the command, so a short entry placed
            // before a longer one can take the longer one's command.
            if (entry.used || command.rfind(entry.command, 0) != 0)
                continue;
            entry.used = true;
            for (std::string reply : entry.answer) {
                // {T} becomes the token of this very command, which gdb repeats in its result so
                // that the two can be matched.
                if (size_t at = reply.find("{T}"); at != std::string::npos)
                    reply.replace(at, 3, token);
                queue_.push_back(crlf_ ? reply + "\r" : reply);
            }
            return;
        }
        // Commands the script leaves out, or that come again after their entries are used up,
        // still get a result with their token.
        queue_.push_back(token + "^done" + (crlf_ ? "\r" : ""));
    }

    bool crlf_;
    std::vector<Entry> entries_;
    std::deque<std::string> queue_;
    std::vector<std::string> sent_;
};

// The pointer leads into the given list and is good only until that list changes; it is null when
// the name is absent.
const Variable *find(const std::vector<Variable> &list, const std::string &name)
{
    for (const Variable &v : list)
        if (v.name == name)
            return &v;
    return nullptr;
}

class DebugSessionReplay : public ::testing::Test {
protected:
    ScriptedGdb gdb{"session.script", false};
    // Declared after gdb, since its sender points there: members are built in order and destroyed
    // in reverse.
    DebugSession session{gdb.sender(), CodePage::utf8()};
    int changes = 0;

    void SetUp() override
    {
        // Watches and the breakpoint are set before the start, so the first stop already reports
        // on both.
        session.setOnChanged([this] { ++changes; });
        session.addWatch("scores[1] * 2");
        session.addWatch("nosuch");
        session.toggleBreakpoint(15);
        session.start("/home/xm/lanque/sample.cpp", "/dev/pts/7", false);
        gdb.pump(session);
    }
};

TEST_F(DebugSessionReplay, BreakpointMovesToTheLineGdbPutItOnAndTheProgramStopsThere)
{
    EXPECT_TRUE(gdb.sentStartingWith("-exec-arguments < /dev/pts/7 > /dev/pts/7 2>&1"));
    EXPECT_FALSE(gdb.sentStartingWith("-break-insert -t main"));
    const DebugState &state = session.state();
    ASSERT_EQ(state.breakpoints.size(), 1u);
    // line stays the one asked for, while actualLine is where gdb put the breakpoint: 15 became
    // 17.
    EXPECT_EQ(state.breakpoints[0].line, 15);
    EXPECT_EQ(state.breakpoints[0].actualLine, 17);
    EXPECT_EQ(state.phase, DebugPhase::Stopped);
    EXPECT_EQ(state.stop.kind, StopKind::Breakpoint);
    EXPECT_EQ(state.stop.line, 17);
    EXPECT_EQ(state.stop.message, "停在断点：第 17 行。");
    EXPECT_FALSE(session.busy());
    EXPECT_GT(changes, 0);
    const Variable *scores = find(state.variables, "scores");
    ASSERT_TRUE(scores);
    // A variable that cannot be read stays in the list, marked as an error.
    EXPECT_TRUE(scores->error);
}

TEST_F(DebugSessionReplay, StepShowsContentsAndMarksWhatChanged)
{
    EXPECT_EQ(session.state().watches[0].value, "无法读取这块内存，指针可能是空的或者已经无效。");
    ASSERT_TRUE(session.stepOver());
    EXPECT_FALSE(session.stepOver()) << "a second step while the first runs";
    gdb.pump(session);
    const DebugState &state = session.state();
    EXPECT_EQ(state.stop.message, "单步：第 22 行。");
    const Variable *numbers = find(state.variables, "numbers");
    ASSERT_TRUE(numbers);
    EXPECT_TRUE(numbers->changed);
    EXPECT_NE(numbers->value.find("99...}（共 150 个元素"), std::string::npos) << numbers->value;
    EXPECT_EQ(find(state.variables, "greeting")->value, "\"你好，世界\"");
    EXPECT_TRUE(find(state.variables, "greeting")->changed);
    EXPECT_FALSE(find(state.variables, "i")->changed);
    EXPECT_EQ(find(state.variables, "scores")->value, "std::vector of length 3, capacity 3 = {90, 85, 77}");
    EXPECT_FALSE(find(state.variables, "scores")->error);
    ASSERT_EQ(state.watches.size(), 2u);
    // scores[1] is 85, and 85 * 2 gives 170.
    EXPECT_EQ(state.watches[0].value, "170");
    EXPECT_TRUE(state.watches[1].error);
    EXPECT_EQ(state.watches[1].value, "这里没有叫 nosuch 的变量或函数。");
}

TEST_F(DebugSessionReplay, RunToCursorThenTheCallersFrame)
{
    ASSERT_TRUE(session.stepOver());
    gdb.pump(session);
    ASSERT_TRUE(session.runToLine(8));
    gdb.pump(session);
    // A reference into the session: after selectFrame and pump below it shows the new frame
    // without being fetched again.
    const DebugState &state = session.state();
    EXPECT_EQ(state.stop.kind, StopKind::Cursor);
    EXPECT_EQ(state.stop.message, "运行到光标处：第 8 行。");
    EXPECT_FALSE(gdb.sentStartingWith("-break-delete 4")) << "gdb deletes a temporary breakpoint it stopped at";
    ASSERT_EQ(state.frames.size(), 2u);
    EXPECT_EQ(state.frames[1].function, "main");
    EXPECT_EQ(state.frames[1].line, 23);
    ASSERT_EQ(state.variables.size(), 2u);
    EXPECT_EQ(state.variables[0].name, "n") << "arguments come first";
    EXPECT_TRUE(state.variables[0].argument);
    // Watches are read in the selected frame: scores[1] * 2 fails in the called function, and
    // main, selected below, gives 170 again.
    EXPECT_TRUE(state.watches[0].error);

    session.selectFrame(1);
    gdb.pump(session);
    EXPECT_EQ(state.selectedFrame, 1);
    EXPECT_EQ(find(state.variables, "scores")->value, "std::vector of length 3, capacity 3 = {90, 85, 77}");
    EXPECT_FALSE(find(state.variables, "scores")->changed) << "same value as at the last stop in main";
    EXPECT_EQ(state.watches[0].value, "170");
}

TEST_F(DebugSessionReplay, RefusalsAreToldAndTheEndStopsGdb)
{
    // The step is accepted and sent; the refusal comes only with gdb's answer, which leaves the
    // session stopped with a notice.
    ASSERT_TRUE(session.stepOut());
    gdb.pump(session);
    EXPECT_EQ(session.state().phase, DebugPhase::Stopped);
    EXPECT_EQ(session.state().notice, "已经在最外层的 main 函数里，没有可以跳出的函数。");
    for (int stops = 0; stops < 2; ++stops) {   // to the breakpoint on line 8, then to the end
        ASSERT_TRUE(session.continueRun());
        gdb.pump(session);
    }
    EXPECT_EQ(session.state().phase, DebugPhase::Ended);
    EXPECT_EQ(session.state().stop.message, "程序结束（返回值 3）。");
    EXPECT_EQ(gdb.sent().back(), "-gdb-exit");
    EXPECT_FALSE(session.stepOver());
}

TEST(DebugSession, BreakpointsToggleBeforeAndWhileDebugging)
{
    ScriptedGdb gdb("session.script", false);
    DebugSession session(gdb.sender(), CodePage::utf8());
    session.toggleBreakpoint(15);
    session.toggleBreakpoint(30);
    session.toggleBreakpoint(30);
    EXPECT_TRUE(gdb.sent().empty()) << "nothing goes to gdb before the start";
    session.start("/home/xm/lanque/sample.cpp", "", false);
    gdb.pump(session);
    ASSERT_EQ(session.state().breakpoints.size(), 1u);
    session.toggleBreakpoint(17);   // the line gdb moved line 15's breakpoint to
    EXPECT_TRUE(session.state().breakpoints.empty());
    // The toggle sends its command at once, with no pump in between, and names the breakpoint by
    // gdb's number, not by its line.
    EXPECT_EQ(gdb.sent().back(), "-break-delete 1");
    session.toggleBreakpoint(9);
    EXPECT_EQ(gdb.sent().back(), "-break-insert --source \"/home/xm/lanque/sample.cpp\" --line 9");
}

TEST(DebugSession, WithoutBreakpointsItStopsAtTheStartOfMain)
{
    ScriptedGdb gdb("session.script", false);
    DebugSession session(gdb.sender(), CodePage::utf8());
    session.start("/home/xm/lanque/sample.cpp", "", true);
    // No pump here: start sends its whole setup up to -exec-run without waiting for an answer.
    EXPECT_TRUE(gdb.sentStartingWith("-break-insert -t main"));
    EXPECT_TRUE(gdb.sentStartingWith("-gdb-set new-console on"));
    EXPECT_FALSE(gdb.sentStartingWith("-exec-arguments"));
    EXPECT_EQ(gdb.sent().back(), "-exec-run");
}

// A Windows session: gdb.exe's lines end in CR LF, paths have backslashes,
// the program's strings are in the ANSI code page (GBK), and a crash in
// the C library shows the student's own frame.
TEST(DebugSession, WindowsSessionFromRecordedOutput)
{
    ScriptedGdb gdb("session-windows.script", true);
    DebugSession session(gdb.sender(), CodePage::named("GBK"));
    session.start("C:\\Users\\xm\\AppData\\Local\\Temp\\test.cpp", "", true);
    gdb.pump(session);
    const DebugState &state = session.state();
    EXPECT_EQ(state.stop.kind, StopKind::Start);
    EXPECT_EQ(state.stop.message, "开始调试：停在 main 函数的第 5 行。");
    EXPECT_EQ(state.stop.file, "C:\\Users\\xm\\AppData\\Local\\Temp\\test.cpp");
    ASSERT_TRUE(session.stepOver());
    gdb.pump(session);
    EXPECT_EQ(find(state.variables, "name")->value, "\"中文\"");
    EXPECT_TRUE(find(state.variables, "count")->changed);
    EXPECT_FALSE(find(state.variables, "p")->changed);
    ASSERT_TRUE(session.continueRun());
    gdb.pump(session);
    EXPECT_EQ(state.stop.kind, StopKind::Crashed);
    // No selectFrame was called: the session picks this frame by itself and asks for the variables
    // of that frame.
    EXPECT_EQ(state.selectedFrame, 1);
    EXPECT_TRUE(gdb.sentStartingWith("-stack-list-variables --thread 1 --frame 1 --all-values"));
    EXPECT_EQ(find(state.variables, "count")->value, "4");
    // A crash still counts as a stop, so continuing is accepted; the session then ends as Killed.
    ASSERT_TRUE(session.continueRun());
    gdb.pump(session);
    EXPECT_EQ(state.phase, DebugPhase::Ended);
    EXPECT_EQ(state.stop.kind, StopKind::Killed);
    // The pid outlasts the program; with no process here it can only come from the recorded
    // output.
    EXPECT_EQ(session.programPid(), 4660);
}

} // namespace
} // namespace lanque
