#include "CaseName.h"
#include "PrivateDir.h"
#include "Terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace lanque;

namespace {

using Words = std::vector<std::string>;

struct ChoiceCase {
    std::optional<std::string> setting;
    bool display;
    std::set<std::string> installed;
    Words expected;
    std::string xTerminalIs = "x-terminal-emulator";   // what the alternatives link leads to
};

// xterm in UTF-8 mode whatever the locale, with a font that has Chinese.
const Words kXterm = {"env", "LC_ALL=C.UTF-8", "xterm", "-u8", "-fa", "WenQuanYi Zen Hei Mono", "-fs", "12", "-e"};

class TerminalChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TerminalChoiceTest, PicksTheSettingOrTheFirstInstalledTerminal)
{
    const ChoiceCase &c = GetParam();
    auto installed = [&](const std::string &name) { return c.installed.count(name) > 0; };
    auto realName = [&](const std::string &name) { return name == "x-terminal-emulator" ? c.xTerminalIs : name; };
    EXPECT_EQ(chooseTerminal(c.setting, c.display, installed, realName).prefix, c.expected);
}

// The case by its outcome: the terminal's command, or "attached".
std::string describe(const ChoiceCase &c)
{
    std::string words = c.expected.empty() ? "attached" : "";
    for (const std::string &word : c.expected)
        words += word + " ";
    return words;
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalChoiceTest, ::testing::Values(
    ChoiceCase{"", true, {"xterm"}, {}},
    ChoiceCase{"xterm -hold -e", true, {}, {"xterm", "-hold", "-e"}},
    ChoiceCase{"'/opt/my term/run' --exec", false, {}, {"/opt/my term/run", "--exec"}},
    ChoiceCase{std::nullopt, true, {"xterm"}, kXterm},
    ChoiceCase{std::nullopt, true, {"xterm", "gnome-terminal"}, {"gnome-terminal", "--wait", "--"}},
    ChoiceCase{std::nullopt, true, {"xfce4-terminal", "xterm"}, {"xfce4-terminal", "--disable-server", "-x"}},
    ChoiceCase{std::nullopt, true, {"konsole"}, {"konsole", "--separate", "-e"}},
    // x-terminal-emulator is started as what it really is: xterm (or a
    // wrapper of it) with the Chinese font, a known terminal as that one,
    // another in a UTF-8 locale.
    ChoiceCase{std::nullopt, true, {"x-terminal-emulator", "xterm"}, kXterm, "xterm"},
    ChoiceCase{std::nullopt, true, {"x-terminal-emulator", "xterm"}, kXterm, "lxterm"},
    ChoiceCase{std::nullopt, true, {"x-terminal-emulator", "xterm"}, kXterm, "uxterm"},
    ChoiceCase{std::nullopt, true, {"x-terminal-emulator"}, {"xfce4-terminal", "--disable-server", "-x"},
               "xfce4-terminal.wrapper"},
    ChoiceCase{std::nullopt, true, {"x-terminal-emulator"}, {"env", "LC_ALL=C.UTF-8", "x-terminal-emulator", "-e"},
               "lxterminal"},
    ChoiceCase{std::nullopt, true, {}, {}},
    ChoiceCase{std::nullopt, false, {"xterm"}, {}}),
    [](const auto &info) { return test::caseName(info.index, describe(info.param)); });

TEST(Terminal, SplitCommandGroupsQuotedWords)
{
    EXPECT_EQ(splitCommand("  a  'b c' \"d 'e'\" f\"g h\" "), (Words{"a", "b c", "d 'e'", "fg h"}));
    EXPECT_EQ(splitCommand(""), Words{});
    EXPECT_EQ(splitCommand("''"), Words{""});
}

TEST(Terminal, IsOnPathFindsExecutablesOnly)
{
    char pattern[] = "/tmp/lanque-path-XXXXXX";
    std::string folder = mkdtemp(pattern);
    auto make = [&](const char *name, std::filesystem::perms mode) {
        std::ofstream(folder + "/" + name) << "#!/bin/sh\n";
        std::filesystem::permissions(folder + "/" + name, mode);
    };
    make("tool", std::filesystem::perms::owner_all);
    make("text", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_directory(folder + "/folder");
    std::string savedPath = std::getenv("PATH");
    setenv("PATH", ("/nowhere:" + folder).c_str(), 1);
    EXPECT_TRUE(isOnPath("tool"));
    EXPECT_FALSE(isOnPath("text"));      // there, but not executable
    EXPECT_FALSE(isOnPath("folder"));    // searchable, but not a file
    EXPECT_FALSE(isOnPath("sh"));        // executable, but not on this PATH
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_TRUE(isOnPath("sh"));
    std::filesystem::remove_all(folder);
}

// x-terminal-emulator is a link (to /etc/alternatives, then to the chosen
// terminal): its real name is the last link's target.
TEST(Terminal, RealProgramNameFollowsEveryLink)
{
    char pattern[] = "/tmp/lanque-path-XXXXXX";
    std::string folder = mkdtemp(pattern);
    std::filesystem::create_directory(folder + "/alternatives");
    std::ofstream(folder + "/alternatives/lxterm") << "#!/bin/sh\n";
    std::filesystem::permissions(folder + "/alternatives/lxterm", std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(folder + "/alternatives/lxterm", folder + "/alternatives/x-terminal-emulator");
    std::filesystem::create_symlink("alternatives/x-terminal-emulator", folder + "/x-terminal-emulator");
    std::string savedPath = std::getenv("PATH");
    setenv("PATH", folder.c_str(), 1);
    EXPECT_EQ(realProgramName("x-terminal-emulator"), "lxterm");
    EXPECT_EQ(realProgramName("nothing-of-that-name"), "");
    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(folder);
}

// The private folder is made 0700; one that could be someone else's (a
// link, a file, writable by group or others, another user's) is refused and
// a fresh private folder of the editor's own serves instead.
class PrivateDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lanque-test-XXXXXX";
        runtime_ = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        dir_ = runtime_ + "/lanque";
    }
    void TearDown() override { std::filesystem::remove_all(runtime_); }

    // The folder given is the user's own, 0700, and not the refused one.
    void expectFallback(const std::string &reason)
    {
        PrivateDir dir = privateTempDir();
        ASSERT_TRUE(dir.ok()) << dir.error;
        EXPECT_NE(dir.passedOver.find(reason), std::string::npos) << dir.passedOver;
        EXPECT_EQ(dir.path.rfind("/tmp/lanque-" + std::to_string(getuid()) + "-", 0), 0u) << dir.path;
        struct stat info {};
        ASSERT_EQ(lstat(dir.path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, getuid());
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(privateTempDir().path, dir.path);   // the same one while the editor runs
    }

    std::string runtime_;
    std::string dir_;
};

TEST_F(PrivateDirTest, CreatedPrivate)
{
    PrivateDir dir = privateTempDir();
    ASSERT_TRUE(dir.ok()) << dir.error;
    EXPECT_EQ(dir.path, dir_ + "/");
    EXPECT_EQ(dir.passedOver, "");
    struct stat info {};
    ASSERT_EQ(stat(dir_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(privateTempDir().path, dir_ + "/");   // and used again as it is
}

// A relative XDG_RUNTIME_DIR is passed over even where it names a usable
// folder: the scripts change their current folder and would lose it.
TEST_F(PrivateDirTest, WithoutAnAbsoluteRuntimeFolderUsesTmpWithTheUserId)
{
    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(runtime_);
    ASSERT_EQ(mkdir("relrun", 0700), 0);
    for (const char *runtime : {static_cast<const char *>(nullptr), "", "relrun"}) {
        if (runtime)
            setenv("XDG_RUNTIME_DIR", runtime, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        PrivateDir dir = privateTempDir();
        ASSERT_TRUE(dir.ok()) << dir.error;
        if (dir.passedOver.empty())   // another user may hold that name; see the fallback tests
            EXPECT_EQ(dir.path, "/tmp/lanque-" + std::to_string(getuid()) + "/");
        EXPECT_EQ(dir.path.rfind("/tmp/lanque-", 0), 0u) << dir.path;
    }
    EXPECT_FALSE(std::filesystem::exists("relrun/lanque"));
    std::filesystem::current_path(saved);
}

TEST_F(PrivateDirTest, ALinkOrAFileIsPassedOver)
{
    ASSERT_EQ(symlink(runtime_.c_str(), dir_.c_str()), 0);
    expectFallback("symbolic link");
    unlink(dir_.c_str());
    FILE *file = fopen(dir_.c_str(), "w");
    fclose(file);
    expectFallback("not a folder");
}

TEST_F(PrivateDirTest, AFolderOthersMayWriteToIsPassedOver)
{
    ASSERT_EQ(mkdir(dir_.c_str(), 0700), 0);
    for (auto [mode, reason] : {std::pair{0720, "group may write"}, std::pair{0702, "other users may write"}}) {
        chmod(dir_.c_str(), mode);
        expectFallback(reason);
    }
    chmod(dir_.c_str(), 0755);              // others may read and enter, not write
    EXPECT_EQ(privateTempDir().path, dir_ + "/");
}

// Any user checks the test's own folder as if for another user; root also
// hands the folder to another user and sees it passed over.
TEST_F(PrivateDirTest, AnotherUsersFolderIsPassedOver)
{
    ASSERT_EQ(mkdir(dir_.c_str(), 0700), 0);
    EXPECT_EQ(unsafeFolderReason(dir_, getuid()), "");
    EXPECT_EQ(unsafeFolderReason(dir_, getuid() + 1), "it belongs to another user");
    if (getuid() != 0)
        return;                              // only root can give a folder away
    ASSERT_EQ(chown(dir_.c_str(), 65534, 65534), 0);
    expectFallback("another user");
}

} // namespace
