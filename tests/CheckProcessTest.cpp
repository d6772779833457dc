/*
 * Runs real child processes to check the background compile and the precompiled header it can use.
 * `CheckProcess` is started with a command and then polled until it hands over its status and
 * output; the tests cover normal ends, limits and stopping. `PchBuilder` is likewise driven by
 * polling, mostly against a shell script that takes the place of g++ on PATH, so that failing
 * builds can be staged. Because PATH belongs to the whole test process, the fixture must put it
 * back after each test. Tests with the real g++ need it installed.
 */
#include "CheckProcess.h"
#include "LiveCheckPlan.h"
#include "PchBuilder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <thread>

using namespace lanque;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Polls the run to its end, at most `limit`; nothing when it is still running.
std::optional<CheckOutput> waitFor(CheckProcess &process, std::chrono::seconds limit = std::chrono::seconds(60))
{
    // The deadline keeps a hung child from hanging the test run; the steady clock is unaffected by
    // changes to the system time.
    Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        // The end is handed over by one `poll` only, so it must be returned here at once and not
        // asked for again.
        if (std::optional<CheckOutput> ended = process.poll())
            return ended;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

CheckCommand shellCommand(const std::string &script)
{
    CheckCommand command;
    command.argv = {"sh", "-c", script};
    return command;
}

// The real g++ over the text, as the window's check runs it.
TEST(CheckProcess, ChecksTheTextOnStandardInputWithRealGxx)
{
    CheckCommand command = makeLiveCheckCommand("#include <cstdio>\nint main()\n{\n    return x;\n}\n");
    CheckProcess process;
    ASSERT_TRUE(process.start(command)) << process.error();
    EXPECT_TRUE(process.running());
    std::optional<CheckOutput> ended = waitFor(process);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(process.running());
    EXPECT_NE(ended->status, 0);
    std::vector<Diagnostic> rows = liveCheckRows(ended->output, command, CodePage::utf8());
    ASSERT_FALSE(rows.empty()) << ended->output;
    EXPECT_EQ(rows[0].line, 4);
    EXPECT_NE(rows[0].english.find("'x' was not declared"), std::string::npos) << rows[0].english;
    EXPECT_EQ(rows[0].message, "「x」没有声明（这里看不到这个名字）");
    EXPECT_FALSE(process.poll()) << "the end is given once";

    // The same object is started again after its first run has ended, so no state of the failed
    // check may leak into this one.
    ASSERT_TRUE(process.start(makeLiveCheckCommand("int main() { return 0; }\n")));
    ended = waitFor(process);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->status, 0) << ended->output;
    EXPECT_TRUE(liveCheckRows(ended->output, command, CodePage::utf8()).empty());
}

// Hostile texts end within the limits, with an outcome and no hang
// (standard input is the text, already read to its end).
TEST(CheckProcess, HostileTextsEndWithinTheLimits)
{
    // The first text compiles because the include finds standard input already used up and adds
    // nothing. /dev/zero has no end, so a limit or g++ itself must stop it. The junk is given with
    // its length, 8, since the string would otherwise end at its first zero byte; the literal is
    // split after \x7f because the E would be read as another hex digit.
    const std::tuple<const char *, std::string, bool> texts[] = {
        {"an include of standard input", "#include \"/dev/stdin\"\nint main() {}\n", true},
        {"an include of /dev/zero", "#include \"/dev/zero\"\n", false},
        {"binary junk", std::string("\x7f" "ELF\0\0\xff\xfe", 8) + std::string(100000, '\0'), false},
    };
    for (const auto &[name, text, compiles] : texts) {
        CheckCommand command = makeLiveCheckCommand(text);
        // 512 << 20 is 512 MiB. The 10 second limit lies well under the 30 seconds waited below,
        // so the command's own limits have time to act first.
        command.memoryLimitBytes = std::uint64_t(512) << 20;
        command.timeLimitSeconds = 10;
        CheckProcess process;
        ASSERT_TRUE(process.start(command)) << name;
        std::optional<CheckOutput> ended = waitFor(process, std::chrono::seconds(30));
        ASSERT_TRUE(ended) << name;
        EXPECT_EQ(ended->status == 0, compiles) << name << ": " << ended->output.substr(0, 500);
    }
}

TEST(CheckProcess, ARunHeldToItsProcessorTimeAndOutput)
{
    // The loop uses only shell builtins, so the processor time is spent by the shell itself and
    // counts towards its limit. A run ended this way reports status -1, not an exit code.
    CheckCommand spin = shellCommand("while :; do :; done");
    spin.timeLimitSeconds = 1;
    CheckProcess process;
    ASSERT_TRUE(process.start(spin));
    std::optional<CheckOutput> ended = waitFor(process, std::chrono::seconds(20));
    ASSERT_TRUE(ended) << "stopped at its time limit";
    EXPECT_EQ(ended->status, -1);

    // `exec` replaces the shell with `yes`, so the flood comes from the started process itself.
    // The output kept must be exactly the cap, with nothing beyond it.
    ASSERT_TRUE(process.start(shellCommand("exec yes")));
    ended = waitFor(process, std::chrono::seconds(20));
    ASSERT_TRUE(ended) << "stopped for printing too much";
    EXPECT_EQ(ended->output.size(), CheckProcess::kOutputCap);
}

bool gone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    // The stat file begins with the pid, the name in brackets and the state. A failed read means
    // there is no such process; Z means it has ended but has not been reaped, which counts as
    // gone. Reading by words works as long as the name holds no space, as with `sleep`.
    return !(stat >> pidText >> name >> state) || state == "Z";
}

class CheckProcessStop : public lanque::test::TempFolder {};

// A stopped check leaves nothing running: neither g++ nor what it started.
TEST_F(CheckProcessStop, EndsTheRunAndEverythingItStarted)
{
    std::string pidFile = path("child.pid");
    CheckProcess process;
    // The shell writes the pid of its background child to the file, then waits, so both processes
    // are alive when `stop` is called.
    ASSERT_TRUE(process.start(shellCommand("sleep 60 & echo $! > '" + pidFile + "'; wait")));
    Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    // The file can be absent or still empty just after the start, so it is read until it has
    // content.
    while (read("child.pid").empty() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t child = std::atoi(read("child.pid").c_str());
    // An empty file would give 0 from `atoi`, which is no child to look for, so the test ends here
    // instead of checking the wrong process.
    ASSERT_GT(child, 0);
    EXPECT_FALSE(process.poll());
    process.stop();
    EXPECT_FALSE(process.running());
    // `stop` returning does not prove that the grandchild has already vanished from /proc, so it
    // gets up to 5 seconds.
    end = Clock::now() + std::chrono::seconds(5);
    while (!gone(child) && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(gone(child));
}

// A stand-in g++ first on PATH: says its version, and builds the header
// with `build` (sh, "$out" is the -o file).
class PchBuild : public lanque::test::TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        savedPath_ = std::getenv("PATH");
        fs::create_directory(path("bin"));
        // The folder goes in front of the old PATH rather than replacing it, so the script is
        // found first while `sh` and the other tools are still found.
        setenv("PATH", (path("bin") + ":" + savedPath_).c_str(), 1);
        fs::create_directory(path("cache"));
    }
    // PATH is restored first, so later tests never search a folder that belonged to this one.
    void TearDown() override
    {
        setenv("PATH", savedPath_.c_str(), 1);
        TempFolder::TearDown();
    }
    void standIn(const std::string &build)
    {
        // Replies to --version before the build text can run, so even a failing build still has a
        // compiler version to be keyed by. The loop leaves the last argument in `out`, which works
        // only while the output path ends the build command.
        write("bin/g++", "#!/bin/sh\n[ \"$1\" = --version ] && { echo 'g++ stand-in 1.0'; exit 0; }\n"
                         "for a; do out=$a; done\n" + build + "\n");
        fs::permissions(path("bin/g++"), fs::perms::owner_all);
    }
    // Runs the builder to its end; the files the cache folder then holds.
    std::vector<std::string> build(PchBuilder &builder)
    {
        // `want` asks for the header, and the loop then polls until the builder is no longer busy.
        // The 180 seconds allow for the real g++, which has a large header to compile.
        builder.want();
        Clock::time_point end = Clock::now() + std::chrono::seconds(180);
        while (builder.busy() && Clock::now() < end) {
            builder.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(builder.busy());
        std::vector<std::string> files;
        for (const auto &entry : fs::recursive_directory_iterator(path("cache")))
            if (entry.is_regular_file())
                files.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them with a list.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string savedPath_;
};

TEST_F(PchBuild, AFailedOrInterruptedBuildLeavesNoHeader)
{
    // Covers a partial file with a failing status, a success that wrote nothing, and a death by
    // signal. In each case only the source header may remain, and `folder` must stay empty so that
    // no check is pointed at a missing header.
    const char *failures[] = {"printf partial > \"$out\"; exit 1", "exit 0", "kill -9 $$"};
    for (const char *failure : failures) {
        // Each failure starts from an empty cache, so files from the round before cannot affect
        // the result.
        fs::remove_all(path("cache"));
        fs::create_directory(path("cache"));
        standIn(failure);
        PchBuilder builder(path("cache/"));
        EXPECT_EQ(build(builder), std::vector<std::string>{"lanque-stdc++.h"}) << failure;
        EXPECT_EQ(builder.folder(), "") << failure;
    }
}

TEST_F(PchBuild, ABuiltHeaderIsUsedAndFoundAgainWithoutABuild)
{
    standIn("printf header > \"$out\"");
    PchBuilder builder(path("cache/"));
    EXPECT_EQ(build(builder), (std::vector<std::string>{"lanque-stdc++.h", "stdc++.h.gch"}));
    ASSERT_NE(builder.folder(), "");
    // `read` takes a path relative to the temporary folder, so that prefix is cut off the absolute
    // one.
    EXPECT_EQ(read(builder.folder().substr(folder_.size()) + "/bits/stdc++.h.gch"), "header");

    // The version reply is unchanged, so the key is too, but a build would now fail. A folder can
    // therefore only come from the header already in the cache.
    standIn("exit 1");
    PchBuilder again(path("cache/"));
    build(again);
    EXPECT_EQ(again.folder(), builder.folder()) << "the same compiler and flags find the header already built";
}

// A header in a folder others may write to, or one that is a link or that
// others may write to itself, is not given to g++: someone else could have
// put it there.
TEST_F(PchBuild, AHeaderOthersCouldHavePlacedIsNotUsed)
{
    standIn("printf header > \"$out\"");
    PchBuilder first(path("cache/"));
    build(first);
    ASSERT_NE(first.folder(), "");
    const std::string folder = first.folder();
    const std::string gch = folder + "/bits/stdc++.h.gch";
    struct Case {
        const char *what;
        std::string path;
        fs::perms added;
    };
    // Each row loosens one level of the path, from the cache folder down to the header, since
    // write access to a folder is enough to replace what lies in it.
    const Case cases[] = {
        {"cache folder", path("cache"), fs::perms::others_write},
        {"pch folder", path("cache/pch"), fs::perms::group_write},
        {"key folder", folder, fs::perms::others_write},
        {"bits folder", folder + "/bits", fs::perms::group_write},
        {"header", gch, fs::perms::others_write},
    };
    // With builds failing, a refused header cannot be replaced by a new one, so the refusal shows
    // as an empty folder.
    standIn("exit 1");
    for (const Case &c : cases) {
        fs::permissions(c.path, c.added, fs::perm_options::add);
        PchBuilder again(path("cache/"));
        build(again);
        EXPECT_EQ(again.folder(), "") << c.what;
        // The permission is taken away again, so the next row tests its own level alone.
        fs::permissions(c.path, c.added, fs::perm_options::remove);
    }
    // The link leads to a file with the same content, so only its being a link can cause the
    // refusal.
    write("elsewhere.gch", "header");
    fs::remove(gch);
    fs::create_symlink(path("elsewhere.gch"), gch);
    PchBuilder linked(path("cache/"));
    build(linked);
    EXPECT_EQ(linked.folder(), "") << "a link";
    fs::remove(gch);
    write(gch.substr(folder_.size()), "header");
    PchBuilder safe(path("cache/"));
    build(safe);
    EXPECT_EQ(safe.folder(), folder) << "the same header, safe again";
}

// The real g++ builds the header, and the check really takes it in place
// of parsing <bits/stdc++.h> (-H marks a used one with "!").
TEST_F(PchBuild, RealGxxUsesTheBuiltHeader)
{
    setenv("PATH", savedPath_.c_str(), 1);
    PchBuilder builder(path("cache/"));
    build(builder);
    ASSERT_NE(builder.folder(), "");
    CheckCommand command = makeLiveCheckCommand("#include <bits/stdc++.h>\nint main() { return x; }\n",
                                                builder.folder());
    // The command ends in `-x c++ -`, so end() - 3 puts the extra options just before `-x`.
    // -Winvalid-pch makes g++ say why when it finds a header but cannot use it.
    command.argv.insert(command.argv.end() - 3, {"-H", "-Winvalid-pch"});
    CheckProcess process;
    ASSERT_TRUE(process.start(command));
    std::optional<CheckOutput> ended = waitFor(process);
    ASSERT_TRUE(ended);
    EXPECT_NE(ended->output.find("! " + builder.folder() + "/bits/stdc++.h.gch"), std::string::npos)
        << ended->output.substr(0, 2000);
    std::vector<Diagnostic> rows = liveCheckRows(ended->output, command, CodePage::utf8());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].line, 2);
}

} // namespace
