#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace lanque;

namespace {

// Whether the process is gone or only a zombie left to reap.
bool ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return !(stat >> pidField >> name >> state) || state == "Z";
}

// Polls as the run launcher does until the program has ended (at most 10 s).
std::optional<int> waitFor(ChildProcess &child)
{
    for (int i = 0; i < 200 && !child.poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return child.poll();
}

// A program run without a console prints into the editor's own output: at
// most the cap, and one that prints for ever is stopped there.
TEST(AttachedProgram, OutputIsCappedAndAFloodIsStopped)
{
    char name[] = "/tmp/lanque-output-XXXXXX";
    int file = mkstemp(name);
    std::fflush(stdout);
    int saved = dup(1);
    dup2(file, 1);
    ChildProcess child = ChildProcess::startAttached({"yes", "a line printed for ever"});
    std::optional<int> status = waitFor(child);
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    struct stat info {};
    fstat(file, &info);
    close(file);
    unlink(name);
    EXPECT_EQ(status, 128 + SIGKILL);
    EXPECT_GE(static_cast<size_t>(info.st_size), ChildProcess::kOutputCap);
    EXPECT_LT(static_cast<size_t>(info.st_size), ChildProcess::kOutputCap + 100);
}

// The program and what it started end with the last handle, as when the
// editor exits.
TEST(AttachedProgram, EndsWithTheEditor)
{
    char name[] = "/tmp/lanque-pid-XXXXXX";
    close(mkstemp(name));
    pid_t sleeper = -1;
    {
        ChildProcess child = ChildProcess::startAttached({"sh", "-c", std::string("sleep 100 & echo $! > ") + name + "; wait"});
        ASSERT_TRUE(child.started());
        for (int i = 0; i < 100 && sleeper <= 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream(name) >> sleeper;
        }
        ASSERT_GT(sleeper, 0);
        EXPECT_FALSE(child.poll());
    }
    unlink(name);
    for (int i = 0; i < 100 && !ended(sleeper); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ended(sleeper));
}

} // namespace
