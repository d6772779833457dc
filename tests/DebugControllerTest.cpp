#include "DebugController.h"
#include "FileRead.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace lanque {
namespace {

std::string sampleText()
{
    std::ifstream file(std::string(LANQUE_DEBUGGER_DIR) + "/sample.cpp", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A terminal that needs no display: `script` runs the console's script on
// a pseudo-terminal of its own, as a terminal window would.
TerminalChoice ptyTerminal() { return {{"/bin/sh", "-c", "exec script -qec \"$*\" /dev/null", "terminal"}}; }

// The controller as a window drives it, over the real gdb: the student's
// text written and compiled, the program's console opened, gdb run.
class DebugControllerTest : public ::testing::Test {
protected:
    DebugController controller{CodePage::utf8()};

    void SetUp() override
    {
        std::string problem;
        ASSERT_TRUE(controller.prepare(sampleText(), problem)) << problem;
        std::string line;
        for (const std::string &word : controller.plan().compile.argv)
            line += quoteForSh(word) + " ";
        ASSERT_EQ(std::system(line.c_str()), 0) << line;
    }
    // Polls until the program waits with every answer in, or the session
    // is over; at most 15 seconds.
    void settle()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (controller.active() && !controller.view().stopped && std::chrono::steady_clock::now() < deadline)
            controller.poll(50);
        ASSERT_TRUE(!controller.active() || controller.view().stopped) << controller.view().status;
    }
    std::string consoleFile() const
    {
        return std::filesystem::path(controller.sourcePath()).replace_extension().string() + "-console.tty";
    }
};

TEST_F(DebugControllerTest, TheProgramGetsItsOwnConsoleWhichStopCloses)
{
    std::string problem;
    ASSERT_TRUE(controller.start({}, ptyTerminal(), problem)) << problem;
    EXPECT_TRUE(controller.active()) << "read-only already while the console opens";
    settle();
    DebugView view = controller.view();
    ASSERT_TRUE(view.stopped) << view.status;
    EXPECT_EQ(view.currentLine, 14);
    std::string tty = readRegularFile(consoleFile(), 4096).bytes;
    EXPECT_EQ(tty.rfind("/dev/pts/", 0), 0u) << tty;
    controller.stop();
    EXPECT_FALSE(controller.active());
    EXPECT_FALSE(std::filesystem::exists(consoleFile())) << "the console's script ends, closing its window";
}

TEST_F(DebugControllerTest, WatchesAndBreakpointsCarryIntoTheSessionAndWatchesIntoTheNext)
{
    controller.addWatch("total + 1");
    std::string problem;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(controller.start({15}, TerminalChoice{}, problem)) << problem;
        settle();
        DebugView view = controller.view();
        EXPECT_EQ(view.currentLine, 17) << "the breakpoint on an empty line moved to code";
        EXPECT_EQ(view.breakpointLines, std::vector<int>{17});
        ASSERT_EQ(view.watches.size(), 1u) << round;
        EXPECT_EQ(view.watches[0].name, "total + 1");
        EXPECT_EQ(view.watches[0].value, "1") << round;
        controller.stop();
    }
    controller.removeWatch(0);
    EXPECT_TRUE(controller.view().watches.empty());
}

// F10 over a line that reads input: the notice says the program waits for
// input in the console, no longer where it stopped.
TEST_F(DebugControllerTest, AStepThatWaitsForInputSaysSo)
{
    std::string problem;
    ASSERT_TRUE(controller.prepare("#include <iostream>\nint main()\n{\n    int n = 0;\n    std::cin >> n;\n"
                                   "    return n;\n}\n", problem)) << problem;
    std::string line;
    for (const std::string &word : controller.plan().compile.argv)
        line += quoteForSh(word) + " ";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    // A console whose keyboard never types (and never ends).
    TerminalChoice silent{{"/bin/sh", "-c", "sleep 30 | script -qec \"$*\" /dev/null", "terminal"}};
    ASSERT_TRUE(controller.start({5}, silent, problem)) << problem;
    settle();
    ASSERT_EQ(controller.view().currentLine, 5) << controller.view().status;
    ASSERT_TRUE(controller.stepOver());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (controller.view().status != kWaitingNotice && std::chrono::steady_clock::now() < deadline)
        controller.poll(50);
    EXPECT_EQ(controller.view().status, "等待输入：请在调试控制台里输入");
    EXPECT_FALSE(controller.view().stopped);
    controller.stop();
}

TEST_F(DebugControllerTest, AConsoleThatNeverReportsEndsTheStartWithAMessage)
{
    std::string problem;
    ASSERT_TRUE(controller.start({}, {{"/bin/true"}}, problem)) << problem;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (controller.active() && std::chrono::steady_clock::now() < deadline) {
        controller.poll(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(controller.active());
    EXPECT_NE(controller.view().status.find("控制台窗口没有打开"), std::string::npos) << controller.view().status;
}

} // namespace
} // namespace lanque
