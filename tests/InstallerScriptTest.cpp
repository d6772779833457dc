/*
 * Runs the carried POSIX installer script for real and checks its exit status, its messages and
 * the commands it calls. Most tests use StubSystem, which builds a temporary folder of small shell
 * programs and makes it the script's whole PATH. The stubs append their calls to one log and a
 * stub package manager creates g++ and gdb, so the script's later check finds them and nothing is
 * installed on the machine. Stubs must be in place before runInstaller() is called.
 */
#include "CaseName.h"
#include "InstallerImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace lanque;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which calls()
// relies on when no stub has written the log.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

struct ShellRun {
    // The exit status, or -1 if the shell could not be started or did not exit normally.
    int status;
    std::string output;
};

// Runs a shell command line with standard input closed, collecting its output.
ShellRun runShell(const std::string &command)
{
    ShellRun run{-1, {}};
    // Closed input means a question from the script cannot hang the test; error output is joined
    // to normal output so that one string holds both.
    FILE *pipe = popen((command + " 0<&- 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(InstallerScript, CarriedBytesAreTheResourceFile)
{
    EXPECT_EQ(std::string(installerImage()), readFile(LANQUE_INSTALLER_SOURCE));
    EXPECT_FALSE(installerImage().empty());
}

TEST(InstallerScript, ShellAcceptsIt)
{
    // With -n the shell parses the script without running any of it.
    EXPECT_EQ(runShell(std::string("/bin/sh -n ") + LANQUE_INSTALLER_SOURCE).status, 0);
}

TEST(InstallerScript, ReportsAnInstalledCompilerAndEnds)
{
    // Uses the machine's own PATH, so it needs a compiler that is really installed there.
    ShellRun run = runShell(std::string("/bin/sh ") + LANQUE_INSTALLER_SOURCE);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("g++ is already installed"), std::string::npos) << run.output;
}

// A PATH of stub programs: package managers that record how they were
// called (and then provide a g++), and an `id` that says who we are.
class StubSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() writes the final name over the X's, so this has to be an array that can be
        // changed.
        char pattern[] = "/tmp/lanque-stubs-XXXXXX";
        dir_ = mkdtemp(pattern);
        bin_ = dir_ / "bin";
        fs::create_directory(bin_);
        log_ = dir_ / "calls.log";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void stub(const std::string &name, const std::string &body)
    {
        fs::path path = bin_ / name;
        // The stream is a temporary and closes at the end of this statement, so the stub is
        // complete before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    // A manager that provides g++ and gdb.
    void packageManager(const std::string &name, int status = 0)
    {
        // Shell lines that create an empty but runnable g++ and gdb in bin_. chmod is called by
        // its full path because the script's PATH holds the stubs alone.
        std::string provide;
        for (const char *program : {"g++", "gdb"})
            provide += "printf '#!/bin/sh\\n' > '" + (bin_ / program).string() + "'\n"
                       "/bin/chmod 700 '" + (bin_ / program).string() + "'\n";
        // Logs the call first, then provides the programs, then exits with the given status; even
        // a failing manager leaves g++ and gdb behind.
        stub(name, "echo \"" + name + " $*\" >> '" + log_.string() + "'\n" + provide +
                   "exit " + std::to_string(status));
    }
    void user(int uid) { stub("id", "echo " + std::to_string(uid)); }
    ShellRun runInstaller()
    {
        // PATH is replaced, not extended, so the machine's real compiler and package managers stay
        // out of sight. sh itself is named by its full path for the same reason.
        return runShell("PATH='" + bin_.string() + "' /bin/sh " + LANQUE_INSTALLER_SOURCE);
    }
    std::string calls() { return readFile(log_); }

    fs::path dir_, bin_, log_;
};

struct ManagerCase {
    std::vector<std::string> managers;
    int uid;
    std::vector<std::string> helpers;   // sudo, pkexec
    std::string expectedCall;
};

class PackageManagers : public StubSystem, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(PackageManagers, InstallsWithTheFirstManagerFound)
{
    const ManagerCase &c = GetParam();
    for (const auto &manager : c.managers)
        packageManager(manager);
    // The helper logs its call and then runs the command it was given. With sudo the log gets two
    // lines: "sudo apt-get install ..." and then "apt-get install ...".
    for (const auto &helper : c.helpers)
        stub(helper, "echo \"" + helper + " $*\" >> '" + log_.string() + "'\nexec \"$@\"");
    user(c.uid);
    ShellRun run = runInstaller();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Will run: " + c.expectedCall), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("g++ is installed"), std::string::npos) << run.output;
    // Compares just the beginning of the log, since a helper's line is followed by the manager's
    // own.
    EXPECT_EQ(calls().substr(0, c.expectedCall.size()), c.expectedCall) << calls();
}

// Where several managers are present, the order in the list does not matter: apt-get is chosen
// over dnf and pacman, and dnf over zypper. User 0 needs no helper; user 1000 gets sudo if it is
// there, otherwise pkexec.
INSTANTIATE_TEST_SUITE_P(Cases, PackageManagers, ::testing::Values(
    ManagerCase{{"apt-get"}, 0, {}, "apt-get install -y g++ gdb"},
    ManagerCase{{"dnf"}, 0, {}, "dnf install -y gcc-c++ gdb"},
    ManagerCase{{"zypper"}, 0, {}, "zypper --non-interactive install gcc-c++ gdb"},
    ManagerCase{{"pacman"}, 0, {}, "pacman -S --needed --noconfirm gcc gdb"},
    ManagerCase{{"pacman", "dnf", "apt-get"}, 0, {}, "apt-get install -y g++ gdb"},
    ManagerCase{{"zypper", "dnf"}, 0, {}, "dnf install -y gcc-c++ gdb"},
    ManagerCase{{"apt-get"}, 1000, {"sudo", "pkexec"}, "sudo apt-get install -y g++ gdb"},
    ManagerCase{{"dnf"}, 1000, {"pkexec"}, "pkexec dnf install -y gcc-c++ gdb"}),
    [](const auto &info) { return test::caseName(info.index, info.param.expectedCall); });

// Only what is missing is installed: a g++ without gdb gets gdb alone.
TEST_F(StubSystem, InstallsTheDebuggerWhenOnlyItIsMissing)
{
    stub("g++", "exit 0");
    packageManager("apt-get");
    user(0);
    ShellRun run = runInstaller();
    EXPECT_EQ(run.status, 0) << run.output;
    // The whole log is compared, so a second call or an added g++ would fail.
    EXPECT_EQ(calls(), "apt-get install -y gdb\n");
    EXPECT_NE(run.output.find("gdb is installed"), std::string::npos) << run.output;
}

TEST_F(StubSystem, NoPackageManagerIsReportedAsAFailure)
{
    user(0);
    ShellRun run = runInstaller();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("No supported package manager"), std::string::npos) << run.output;
}

TEST_F(StubSystem, NoWayToBecomeRootIsReportedAsAFailure)
{
    packageManager("apt-get");
    user(1000);
    ShellRun run = runInstaller();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("needs root"), std::string::npos) << run.output;
    // The script gives up before it calls the manager at all.
    EXPECT_EQ(calls(), "");
}

TEST_F(StubSystem, AFailedInstallIsReportedAsAFailure)
{
    // This manager provides both programs and still exits with 100, so the script must go by the
    // exit status and not by finding g++ afterwards. Its own status is 1; the 100 appears in the
    // message.
    packageManager("apt-get", 100);
    user(0);
    ShellRun run = runInstaller();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("failed (exit status 100)"), std::string::npos) << run.output;
}

} // namespace
