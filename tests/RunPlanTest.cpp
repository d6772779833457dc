#include "CaseName.h"
#include "CodePage.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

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
              "g++ \"D:\\Users\\张 三's\\Temp\\test.cpp\" -o \"D:\\Users\\张 三's\\Temp\\test.exe\""
              " < nul > \"D:\\Users\\张 三's\\Temp\\test.log\" 2>&1\r\n"
              "type \"D:\\Users\\张 三's\\Temp\\test.log\"\r\n"
              "ping 127.0.0.1 -n 5 > nul");
    // The Chinese lines are in the system's code page; the paths are bytes as given.
    EXPECT_EQ(plan.runScript,
              std::string("@echo off\r\n") +
              "title lanque\r\n"
              "if not exist \"D:\\Users\\张 三's\\Temp\\test.exe\" goto nobuild\r\n"
              "\"D:\\Users\\张 三's\\Temp\\test.exe\"\r\n"
              "set \"code=%ERRORLEVEL%\"\r\n"
              "echo.\r\n"
              "echo " + local("程序已结束，返回值") + " %code%\r\n"
              "goto done\r\n"
              ":nobuild\r\n"
              "echo " + local("编译没有成功，请看编辑器下方的错误列表") + "\r\n"
              ":done\r\n"
              "ping 127.0.0.1 -n 10 > nul\r\n");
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
    // What the compile script does is seen by running it (RunScript tests).
    EXPECT_EQ(plan.runScript,
              std::string("#!/bin/sh\n") +
              "[ -t 1 ] && printf '\\033]0;%s\\007' 'lanque'\n"
              "if [ -f '/run/user/1000/张 三'\\''s/test' ]; then\n"
              "start=$(date +%s%N)\n"
              "'/run/user/1000/张 三'\\''s/test'\n"
              "code=$?\n"
              "end=$(date +%s%N)\n"
              "ms=$(( (end - start) / 1000000 ))\n"
              "printf '\\n" + local("程序已结束，返回值 %d，用时 %d.%02d 秒") +
                  "\\n' \"$code\" $((ms / 1000)) $((ms % 1000 / 10))\n"
              "else\n"
              "echo '" + local("编译没有成功，请看编辑器下方的错误列表") + "'\n"
              "fi\n"
              "sleep 9\n");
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

} // namespace
