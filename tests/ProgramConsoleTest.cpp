#include "ProgramConsole.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace lanque {
namespace {

// This process's children that have ended and are not yet reaped.
int deadChildren()
{
    std::ifstream list("/proc/self/task/" + std::to_string(getpid()) + "/children");
    int dead = 0;
    long pid;
    while (list >> pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        size_t close = line.rfind(')');
        dead += close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
    }
    return dead;
}

using ProgramConsoleTest = test::TempFolder;

// A closed console's terminal is reaped once it ends, not left dead until
// the editor exits. (Without a terminal window the script ends at once: it
// has no terminal to name.)
TEST_F(ProgramConsoleTest, AClosedConsoleLeavesNoDeadProcess)
{
    for (int session = 0; session < 2; ++session) {
        ProgramConsole console;
        std::string problem;
        ASSERT_TRUE(console.open(TerminalChoice{}, path("debug" + std::to_string(session)), problem)) << problem;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        console.close();
    }
    int dead = deadChildren();
    for (int i = 0; i < 50 && dead > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        dead = deadChildren();
    }
    EXPECT_EQ(dead, 0);
}

} // namespace
} // namespace lanque
