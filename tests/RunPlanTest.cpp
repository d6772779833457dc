#include "CaseName.h"
#include "CodePage.h"
#include "CompileCommand.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace lanque;

namespace {

// A message as the scripts carry it: in the system's code page.
std::string local(const char *utf8)
{
    return CodePage::system().fromUtf8(utf8);
}

// The warnings and the optimisation, as the scripts pass them to g++.
std::string flagWords()
{
    std::string words;
    for (const std::string &flag : beginnerWarningFlags())
        words += flag + " ";
    return words + kRunOptimisation;
}

// A plain compile asks for the warnings and -Og; a build for the debugger
// or the checks adds its own flags after them, so its -O0 is the one g++
// keeps (the last -O wins), and the operands stay last.
TEST(CompileCommand, ExtraFlagsComeAfterTheWarningsAndWin)
{
    CompileCommand plain = makeCompileCommand("-a.cpp", "a");
    std::vector<std::string> expected{"g++"};
    expected.insert(expected.end(), beginnerWarningFlags().begin(), beginnerWarningFlags().end());
    expected.insert(expected.end(), {"-Og", "./-a.cpp", "-o", "a"});
    EXPECT_EQ(plain.argv, expected);
    CompileCommand debug = makeCompileCommand("a.cpp", "a", {"-g", "-O0"});
    auto og = std::find(debug.argv.begin(), debug.argv.end(), "-Og");
    auto o0 = std::find(debug.argv.begin(), debug.argv.end(), "-O0");
    EXPECT_LT(og, o0);
    EXPECT_EQ(std::vector<std::string>(o0 + 1, debug.argv.end()), (std::vector<std::string>{"a.cpp", "-o", "a"}));
}

TEST(RunPlan, WindowsScriptsQuoteEveryPathAndChangeDrive)
{
    RunPlan plan = makeRunPlan("D:\\Users\\张 三's\\Temp\\", ScriptForm::Windows);
    EXPECT_EQ(plan.sourcePath, "D:\\Users\\张 三's\\Temp\\test.cpp");
    EXPECT_EQ(plan.programPath, "D:\\Users\\张 三's\\Temp\\test.exe");
    EXPECT_EQ(plan.compileScriptPath, "D:\\Users\\张 三's\\Temp\\test.bat");
    EXPECT_EQ(plan.runScriptPath, "D:\\Users\\张 三's\\Temp\\run.bat");
    EXPECT_EQ(plan.compileScript,
              "@echo off\r\n"
              "title lanque\r\n"
              "cd /d \"D:\\Users\\张 三's\\Temp\\\"\r\n"
              "cd c: \r\n"
              "set \"LC_ALL=C\"\r\n"
              "set \"LANG=C\"\r\n"
              "set \"LANGUAGE=C\"\r\n"
              "g++ " + flagWords() + " \"D:\\Users\\张 三's\\Temp\\test.cpp\" -o \"D:\\Users\\张 三's\\Temp\\test.exe\""
              " < nul > \"D:\\Users\\张 三's\\Temp\\test.log\" 2>&1\r\n"
              "type \"D:\\Users\\张 三's\\Temp\\test.log\"\r\n"
              "ping 127.0.0.1 -n 5 > nul");
    // The program by its full path, its status beside the log; what the end
    // line says is checked by running the script.
    EXPECT_TRUE(plan.runScript.starts_with("@echo off\r\ntitle lanque\r\n"
                                           "if not exist \"D:\\Users\\张 三's\\Temp\\test.exe\" goto nobuild\r\n"))
        << plan.runScript;
    EXPECT_NE(plan.runScript.find("\r\n\"D:\\Users\\张 三's\\Temp\\test.exe\"\r\n"), std::string::npos);
    EXPECT_NE(plan.runScript.find(">\"D:\\Users\\张 三's\\Temp\\test.status\" echo %code% %ms%\r\n"),
              std::string::npos);
    EXPECT_TRUE(plan.runScript.ends_with(":nobuild\r\necho " + local("编译没有成功，请看编辑器下方的错误列表") +
                                         "\r\n:done\r\nping 127.0.0.1 -n 10 > nul\r\n"));
    EXPECT_EQ(plan.logPath, "D:\\Users\\张 三's\\Temp\\test.log");
    // Started in the folder (cmd's command line cannot quote a % in it).
    EXPECT_EQ(plan.compileCommand, std::vector<std::string>{"test.bat"});
    EXPECT_EQ(plan.runCommand, std::vector<std::string>{"run.bat"});
}

TEST(RunPlan, PosixScriptsDoTheSameStepsWithShQuoting)
{
    RunPlan plan = makeRunPlan("/run/user/1000/张 三's/", ScriptForm::Posix);
    EXPECT_EQ(plan.programPath, "/run/user/1000/张 三's/test");
    EXPECT_EQ(plan.compileScriptPath, "/run/user/1000/张 三's/test.sh");
    EXPECT_EQ(plan.runScriptPath, "/run/user/1000/张 三's/run.sh");
    // What the scripts do is seen by running them (RunScript tests).
    EXPECT_TRUE(plan.runScript.starts_with("#!/bin/sh\n[ -t 1 ] && printf '\\033]0;%s\\007' 'lanque'\n"
                                           "if [ -f '/run/user/1000/张 三'\\''s/test' ]; then\n"))
        << plan.runScript;
    EXPECT_EQ(plan.statusPath, "/run/user/1000/张 三's/test.status");
    EXPECT_EQ(plan.compileCommand, (std::vector<std::string>{"/bin/sh", plan.compileScriptPath}));
    EXPECT_EQ(plan.runCommand, (std::vector<std::string>{"/bin/sh", plan.runScriptPath}));
}

struct QuoteCase {
    std::string word;
    std::string sh;
    std::string batch;
};

class Quoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(Quoting, KeepsTheWordOneArgument)
{
    EXPECT_EQ(quoteForSh(GetParam().word), GetParam().sh);
    EXPECT_EQ(quoteForBatch(GetParam().word), GetParam().batch);
}

INSTANTIATE_TEST_SUITE_P(Cases, Quoting, ::testing::Values(
    QuoteCase{"plain", "'plain'", "\"plain\""},
    QuoteCase{"a b", "'a b'", "\"a b\""},
    QuoteCase{"it's", "'it'\\''s'", "\"it's\""},
    QuoteCase{"100%", "'100%'", "\"100%%\""},
    QuoteCase{"$(rm -rf x)`y`&;|", "'$(rm -rf x)`y`&;|'", "\"$(rm -rf x)`y`&;|\""},
    QuoteCase{"", "''", "\"\""}),
    [](const auto &info) { return test::caseName(info.index, info.param.word); });

// The C runtime's splitting rules: blanks and quotes need the word quoted,
// backslashes count only before a quote (and before the closing one).
TEST(WindowsCommandLine, EachWordComesBackAsOneArgument)
{
    EXPECT_EQ(windowsCommandLine({"g++", "C:\\a b\\t.cpp", "-o", "x"}), "g++ \"C:\\a b\\t.cpp\" -o x");
    EXPECT_EQ(windowsCommandLine({"say \"hi\"", ""}), "\"say \\\"hi\\\"\" \"\"");
    EXPECT_EQ(windowsCommandLine({"D:\\我的 程序\\"}), "\"D:\\我的 程序\\\\\"");
    EXPECT_EQ(windowsCommandLine({"a\\\\\"b"}), "\"a\\\\\\\\\\\"b\"");
}

} // namespace
