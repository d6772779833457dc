#include "CaseName.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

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
              "g++ \"D:\\Users\\张 三's\\Temp\\test.cpp\" -o \"D:\\Users\\张 三's\\Temp\\test.exe\"\r\n"
              "ping 127.0.0.1 -n 5 > nul");
    EXPECT_EQ(plan.runScript,
              "@echo off\r\n"
              "title lanque\r\n"
              "\"D:\\Users\\张 三's\\Temp\\test.exe\"\r\n"
              "ping 127.0.0.1 -n 10 > nul\r\n");
    EXPECT_EQ(plan.compileCommand, std::vector<std::string>{"\"D:\\Users\\张 三's\\Temp\\test.bat\""});
    EXPECT_EQ(plan.runCommand, std::vector<std::string>{"\"D:\\Users\\张 三's\\Temp\\run.bat\""});
}

TEST(RunPlan, PosixScriptsDoTheSameStepsWithShQuoting)
{
    RunPlan plan = makeRunPlan("/run/user/1000/张 三's/", ScriptForm::Posix);
    EXPECT_EQ(plan.programPath, "/run/user/1000/张 三's/test");
    EXPECT_EQ(plan.compileScriptPath, "/run/user/1000/张 三's/test.sh");
    EXPECT_EQ(plan.runScriptPath, "/run/user/1000/张 三's/run.sh");
    EXPECT_EQ(plan.compileScript,
              "#!/bin/sh\n"
              "[ -t 1 ] && printf '\\033]0;%s\\007' 'lanque'\n"
              "cd '/run/user/1000/张 三'\\''s/'\n"
              "g++ '/run/user/1000/张 三'\\''s/test.cpp' -o '/run/user/1000/张 三'\\''s/test'\n"
              "sleep 4\n");
    EXPECT_EQ(plan.runScript,
              "#!/bin/sh\n"
              "[ -t 1 ] && printf '\\033]0;%s\\007' 'lanque'\n"
              "'/run/user/1000/张 三'\\''s/test'\n"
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
