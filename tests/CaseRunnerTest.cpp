#include "CaseRunner.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace lanque {
namespace {

// Limits wide enough for a machine busy with other work.
CaseRun runChild(std::vector<std::string> words, const std::string &input = {}, CaseLimits limits = {10000, 1u << 20})
{
    words.insert(words.begin(), LANQUE_SAMPLE_CHILD);
    return runCase({words, {}}, input, limits);
}

TEST(CaseRunner, InputGoesInAndOutputComesBack)
{
    std::string input = "3 4\n你好\n";
    for (int i = 0; i < 5000; ++i)
        input += "a line long enough to pass the size of a pipe's buffer\n";
    CaseRun run = runChild({"echo"}, input);
    EXPECT_EQ(run.end, CaseRun::Exited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, input);
}

struct EndCase {
    std::vector<std::string> words;
    CaseRun::End end;
    int exitCode;
};

// Every way a program ends is told apart, and a limit ends it in time.
TEST(CaseRunner, TellsHowTheProgramEnded)
{
#ifdef _WIN32
    const int crashCode = static_cast<int>(0xC0000005u);
#else
    const int crashCode = SIGSEGV;
#endif
    const EndCase cases[] = {
        {{"silent"}, CaseRun::Exited, 0},
        {{"exit", "3"}, CaseRun::Exited, 3},
#ifndef _WIN32
        // Under Wine a crash starts its debugger first; see the note below.
        {{"crash"}, CaseRun::Crashed, crashCode},
#endif
        {{"spin"}, CaseRun::TimedOut, 0},
        {{"flood"}, CaseRun::OutputCapped, 0},
    };
#ifdef _WIN32
    CaseLimits limits{3000, 64 * 1024};   // a program under Wine takes long to start
#else
    CaseLimits limits{300, 64 * 1024};
#endif
    for (const EndCase &c : cases) {
        auto start = std::chrono::steady_clock::now();
        CaseRun run = runChild(c.words, {}, limits);
        EXPECT_EQ(run.end, c.end) << c.words[0];
        if (c.end != CaseRun::TimedOut && c.end != CaseRun::OutputCapped) {
            EXPECT_EQ(run.exitCode, c.exitCode) << c.words[0];
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.words[0];
    }
}

TEST(CaseRunner, OutputStopsAtTheCap)
{
    CaseRun run = runChild({"flood"}, {}, {5000, 100000});
    EXPECT_EQ(run.end, CaseRun::OutputCapped);
    EXPECT_EQ(run.output.size(), 100000u);
}

TEST(CaseRunner, MeasuresThePeakMemory)
{
#ifdef _WIN32
    GTEST_SKIP() << "Wine reports no peak memory for a job or an ended process";
#endif
    CaseRun small = runChild({"memory", "1"});
    CaseRun large = runChild({"memory", "64"});
    ASSERT_EQ(large.end, CaseRun::Exited);
    EXPECT_EQ(large.output, "ok1\n");
    EXPECT_GE(large.peakMemoryKb, 60 * 1024);
    EXPECT_GE(large.peakMemoryKb - small.peakMemoryKb, 50 * 1024);
}

TEST(CaseRunner, AMissingProgramDoesNotStart)
{
    CaseRun run = runCase({{"/no/such/program-here"}, {}}, {}, {});
    EXPECT_EQ(run.end, CaseRun::NotStarted);
    EXPECT_FALSE(run.error.empty());
}

TEST(CaseRunner, EnvironmentIsSetForTheProgram)
{
#ifdef _WIN32
    CaseRun run = runCase({{"cmd", "/c", "echo %LANQUE_PROBE%"}, {{"LANQUE_PROBE", "here"}}}, {}, {});
    EXPECT_EQ(run.output, "here\r\n");
#else
    CaseRun run = runCase({{"sh", "-c", "echo $LANQUE_PROBE"}, {{"LANQUE_PROBE", "here"}}}, {}, {});
    EXPECT_EQ(run.output, "here\n");
#endif
}

bool processAlive(long pid)
{
#ifdef _WIN32
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    bool alive = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return alive;
#else
    // A zombie no one has reaped yet has ended too.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
#endif
}

// Closing the window stops the case under way at once, not at its limit,
// with every process it started.
TEST(CaseRunner, AStopEndsTheRunningCase)
{
    std::atomic<bool> stop{false};
    CaseLimits limits{20000, 1u << 20, &stop};
    std::thread closer([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    CaseRun run = runChild({"spin"}, {}, limits);
    closer.join();
    EXPECT_EQ(run.end, CaseRun::Stopped) << "not ended at its limit";
}

class CaseRunnerFamily : public test::TempFolder {};

// A program past its limit is ended with the processes it started.
TEST_F(CaseRunnerFamily, ChildrenEndWithTheProgram)
{
    CaseRun run = runChild({"family", path("child.pid")}, {}, {500, 1024});
    EXPECT_EQ(run.end, CaseRun::TimedOut);
    long child = std::atol(read("child.pid").c_str());
    ASSERT_GT(child, 0);
    bool alive = true;
    for (int i = 0; i < 100 && alive; ++i) {
        alive = processAlive(child);
        if (alive)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace lanque
