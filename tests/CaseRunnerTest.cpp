#include "CaseRunner.h"
#include "CaseVerdict.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>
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

// The peak is the program's own, not what the editor that started it holds.
TEST(CaseRunner, PeakMemoryLeavesOutTheEditors)
{
#ifdef _WIN32
    GTEST_SKIP() << "Wine reports no peak memory for a job or an ended process";
#endif
    std::vector<char> editorText(300u << 20);
    std::memset(editorText.data(), 'x', editorText.size());
    CaseRun run = runChild({"memory", "1"});
    ASSERT_EQ(run.end, CaseRun::Exited);
    EXPECT_GT(run.peakMemoryKb, 0);
    EXPECT_LT(run.peakMemoryKb, 100 * 1024);
    EXPECT_EQ(editorText[editorText.size() / 2], 'x');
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

bool endsSoon(long pid)
{
    for (int i = 0; i < 100; ++i) {
        if (!processAlive(pid))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Ends, when the test does, a process the program under test started:
// a failing test leaves nothing spinning.
class ProcessGuard {
public:
    explicit ProcessGuard(long pid) : pid_(pid) {}
    ~ProcessGuard()
    {
        if (pid_ <= 0)
            return;
#ifdef _WIN32
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid_))) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
#else
        kill(static_cast<pid_t>(pid_), SIGKILL);
#endif
    }

private:
    long pid_;
};

// Closing the window stops the case under way at once, not at its limit,
// with every process it started.
TEST(CaseRunner, AStopEndsTheRunningCase)
{
    std::atomic<bool> stop{false};
    CaseLimits limits{20000, 1u << 20, 0, &stop};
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
    ProcessGuard guard(child);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(endsSoon(child));
}

#ifndef _WIN32
// A grandchild whose parent left the process group (setsid or setpgid) and
// then ended is still ended with the run, the program having ended well.
TEST_F(CaseRunnerFamily, AChildThatLeavesTheGroupEndsWithTheRun)
{
    for (const char *how : {"setsid", "setpgid"}) {
        std::string file = path(std::string(how) + ".pid");
        CaseRun run = runChild({"escape", file, how}, {}, {5000, 1024});
        long grandchild = std::atol(read(std::string(how) + ".pid").c_str());
        ProcessGuard guard(grandchild);
        EXPECT_EQ(run.end, CaseRun::Exited) << how;
        ASSERT_GT(grandchild, 0) << how;
        EXPECT_TRUE(endsSoon(grandchild)) << how;
    }
}

// The program and whatever it starts run under the processor-time limit of
// the run, and the memory limit when there is one.
TEST(CaseRunner, LimitsReachTheProgram)
{
    struct Case {
        CaseLimits limits;
        std::string expected;   // ulimit -t, then ulimit -v
    };
    const Case cases[] = {
        {{1000, 1024, 0}, "3\nunlimited\n"},
        {{4500, 1024, 64 * 1024}, "6\n65536\n"},
    };
    for (const Case &c : cases) {
        CaseRun run = runCase({{"sh", "-c", "ulimit -t; ulimit -v"}, {}}, {}, c.limits);
        EXPECT_EQ(run.output, c.expected) << c.limits.timeMs;
    }
}
#endif

// A program past the memory limit is refused memory and judged 超出内存.
TEST(CaseRunner, AProgramPastTheMemoryLimitIsJudgedOutOfMemory)
{
#ifdef _WIN32
    // Limitation: Wine keeps no per-process memory limit of a job object;
    // Windows itself does.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine does not hold a job's process memory limit";
#endif
    CaseLimits limits{10000, 1u << 20, 64 * 1024};
    CaseVerdict over = judgeRun(runChild({"memory", "300"}, {}, limits), "ok1\n", limits);
    EXPECT_EQ(over.kind, CaseVerdict::MemoryLimit) << over.output;
    EXPECT_EQ(verdictName(over.kind), "超出内存");
    EXPECT_NE(over.explanation.find("64 MB"), std::string::npos) << over.explanation;
    CaseVerdict under = judgeRun(runChild({"memory", "8"}, {}, limits), "ok1\n", limits);
    EXPECT_EQ(under.kind, CaseVerdict::Accepted) << under.output;
}

} // namespace
} // namespace lanque
