// Where the carried installer goes and the Windows installer script's text.
#include "CodePage.h"
#include "InstallerPlan.h"
#include "InstallerScript.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

using namespace lanque;

namespace {

// Decodes the script from the system code page to UTF-8, so the Chinese texts can be searched, and
// splits it at CR LF. Text after the last CR LF would be dropped from the result, which is why
// start must end up exactly at the end of the text.
std::vector<std::string> scriptLines()
{
    std::string text = CodePage::system().toUtf8(windowsInstallerScript());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends in CR LF";
    return lines;
}

// Gives the index of the first line that contains the part. With no match it fails the test and
// returns lines.size(), one past the last line and so not an index.
size_t lineWith(const std::vector<std::string> &lines, const std::string &part)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos)
            return i;
    }
    ADD_FAILURE() << "no line with " << part;
    return lines.size();
}

TEST(InstallerPlan, WindowsWithoutAnImageWritesTheScript)
{
    // The empty last argument, the image, is what selects the script and the .cmd name.
    InstallerPlan plan = makeInstallerPlan("C:\\T\\", ScriptForm::Windows, {});
    EXPECT_EQ(plan.path, "C:\\T\\lanque.cmd");
    EXPECT_EQ(plan.contents, windowsInstallerScript());
    // On Windows the command is a single word that already carries its quotes.
    EXPECT_EQ(plan.command, std::vector<std::string>{"\"C:\\T\\lanque.cmd\""});
}

TEST(InstallerPlan, ANamedImageIsWrittenAsIs)
{
    // A nonempty image changes the Windows name to .exe, and its bytes go into the plan unchanged,
    // including one that is not valid text.
    InstallerPlan windows = makeInstallerPlan("C:\\T\\", ScriptForm::Windows, "MZ\x90");
    EXPECT_EQ(windows.path, "C:\\T\\lanque.exe");
    EXPECT_EQ(windows.contents, "MZ\x90");
    InstallerPlan posix = makeInstallerPlan("/t/", ScriptForm::Posix, "#!/bin/sh\n");
    EXPECT_EQ(posix.path, "/t/lanque.sh");
    EXPECT_EQ(posix.contents, "#!/bin/sh\n");
    // The POSIX script is passed to /bin/sh as an argument, as two separate words without quotes.
    EXPECT_EQ(posix.command, (std::vector<std::string>{"/bin/sh", "/t/lanque.sh"}));
}

TEST(InstallerScript, ChecksForGppThenInstallsWithWingetAndWaits)
{
    std::vector<std::string> lines = scriptLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "@echo off");
    EXPECT_EQ(lines.back(), "pause");
    // It runs g++: a lookup (`where`) answers yes to anything under Wine.
    size_t check = lineWith(lines, "g++ --version >nul 2>nul && set \"gcc=1\"");
    size_t install = lineWith(lines, "winget install --id BrechtSanders.WinLibs.POSIX.UCRT --exact");
    size_t path = lineWith(lines, "SetEnvironmentVariable('Path'");
    // Indexes are positions in the script, so this checks the order: look for the compiler,
    // install it, then change the Path.
    EXPECT_LT(check, install);
    EXPECT_LT(install, path);
    EXPECT_NE(lines[path].find("'User'"), std::string::npos) << "only the user's Path changes";
    EXPECT_NE(lines[lineWith(lines, "WinGet\\Packages\\BrechtSanders.WinLibs.POSIX.UCRT*")].find("mingw64\\bin"),
              std::string::npos);
    // The results are not needed; lineWith() itself fails the test when a message is missing.
    lineWith(lines, "安装成功");
    lineWith(lines, "安装没有成功");
    lineWith(lines, "已经有 g++");
    lineWith(lines, "没有 winget");
}

// The debugger comes with the compiler package: only g++ and gdb both
// there count as installed; a g++ without gdb.exe goes on to the install.
TEST(InstallerScript, AGppWithoutGdbIsNotEnough)
{
    std::vector<std::string> lines = scriptLines();
    size_t compiler = lineWith(lines, "g++ --version >nul 2>nul && set \"gcc=1\"");
    size_t both = lineWith(lines, "goto already");
    // gdb is tried only if gcc was set by the line for g++, and the jump is taken only if gdb runs
    // too. With g++ alone the script falls through towards the install.
    EXPECT_EQ(lines[both], "if defined gcc gdb --version >nul 2>nul && goto already");
    EXPECT_LT(compiler, both);
    size_t install = lineWith(lines, "winget install --id");
    EXPECT_LT(both, install);
    EXPECT_LT(lineWith(lines, "但没有调试器 gdb.exe"), install);
    // The colon makes the search find the label and not the goto; the message is the line right
    // after it.
    EXPECT_EQ(lines[lineWith(lines, ":already") + 1], "echo 这台电脑上已经有 g++ 和调试器 gdb 了，不用再安装。");
    size_t installed = lineWith(lines, "安装成功");
    // The check for gdb.exe directly follows the success message; rfind with position 0 compares
    // just the beginning of that line.
    EXPECT_EQ(lines[installed + 1].rfind("if not exist \"%b%\\gdb.exe\" echo", 0), 0u) << lines[installed + 1];
}

// Every goto has its label, and no label is left without a way to it.
TEST(InstallerScript, JumpsMeetTheirLabels)
{
    std::set<std::string> labels, targets;
    std::regex jump("goto ([a-z]+)");
    for (const std::string &line : scriptLines()) {
        // A label is a line that starts with a colon, stored without it so that it compares equal
        // to the name in a goto.
        if (!line.empty() && line[0] == ':')
            labels.insert(line.substr(1));
        // A line may hold several jumps. "&& goto already" adds "already", the captured group. The
        // pattern takes lowercase letters only, so a label with a digit or a capital would not
        // match up.
        for (std::sregex_iterator it(line.begin(), line.end(), jump), end; it != end; ++it)
            targets.insert((*it)[1]);
    }
    // Equal sets check both directions at once: a goto without a label and a label without a goto
    // each make them differ.
    EXPECT_EQ(labels, targets);
}

} // namespace
