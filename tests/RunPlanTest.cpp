#include "CaseName.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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
              "set \"LC_ALL=C\"\r\n"
              "set \"LANG=C\"\r\n"
              "set \"LANGUAGE=C\"\r\n"
              "g++ \"D:\\Users\\张 三's\\Temp\\test.cpp\" -o \"D:\\Users\\张 三's\\Temp\\test.exe\""
              " > \"D:\\Users\\张 三's\\Temp\\test.log\" 2>&1\r\n"
              "type \"D:\\Users\\张 三's\\Temp\\test.log\"\r\n"
              "ping 127.0.0.1 -n 5 > nul");
    // The Chinese lines are in the system's code page: UTF-8 for this test.
    EXPECT_EQ(plan.runScript,
              "@echo off\r\n"
              "title lanque\r\n"
              "if not exist \"D:\\Users\\张 三's\\Temp\\test.exe\" goto nobuild\r\n"
              "\"D:\\Users\\张 三's\\Temp\\test.exe\"\r\n"
              "set \"code=%ERRORLEVEL%\"\r\n"
              "echo.\r\n"
              "echo 程序已结束，返回值 %code%\r\n"
              "goto done\r\n"
              ":nobuild\r\n"
              "echo 编译没有成功，请看编辑器下方的错误列表\r\n"
              ":done\r\n"
              "ping 127.0.0.1 -n 10 > nul\r\n");
    EXPECT_EQ(plan.logPath, "D:\\Users\\张 三's\\Temp\\test.log");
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
              "LC_ALL=C LANG=C LANGUAGE=C g++ '/run/user/1000/张 三'\\''s/test.cpp' -o '/run/user/1000/张 三'\\''s/test'"
              " > '/run/user/1000/张 三'\\''s/test.log' 2>&1\n"
              "cat '/run/user/1000/张 三'\\''s/test.log'\n"
              "sleep 4\n");
    EXPECT_EQ(plan.runScript,
              "#!/bin/sh\n"
              "[ -t 1 ] && printf '\\033]0;%s\\007' 'lanque'\n"
              "if [ -f '/run/user/1000/张 三'\\''s/test' ]; then\n"
              "start=$(date +%s%N)\n"
              "'/run/user/1000/张 三'\\''s/test'\n"
              "code=$?\n"
              "end=$(date +%s%N)\n"
              "ms=$(( (end - start) / 1000000 ))\n"
              "printf '\\n程序已结束，返回值 %d，用时 %d.%02d 秒\\n' \"$code\" $((ms / 1000)) $((ms % 1000 / 10))\n"
              "else\n"
              "echo '编译没有成功，请看编辑器下方的错误列表'\n"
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

namespace {

// The Posix run script carried out by sh in a fresh folder, with the pause
// skipped: what it prints about how the program ended.
class RunScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/lanque-run-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = std::string(name) + "/";
        writeScript(dir_ + "sleep", "exit 0");            // found before the real one
        plan_ = makeRunPlan(dir_, ScriptForm::Posix);
        writeScript(plan_.runScriptPath, plan_.runScript);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static void writeScript(const std::string &path, const std::string &text)
    {
        std::ofstream(path) << (text.starts_with("#!") ? "" : "#!/bin/sh\n") << text;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string run()
    {
        std::string command = "PATH='" + dir_ + "':\"$PATH\" /bin/sh '" + plan_.runScriptPath + "' 2>&1";
        FILE *pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[1024];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
        return out;
    }

    std::string dir_;
    RunPlan plan_;
};

TEST_F(RunScript, SaysTheExitCodeOfACrashAndTheRunTime)
{
    writeScript(plan_.programPath, "echo -n partial line; kill -SEGV $$");
    std::string out = run();
    EXPECT_TRUE(out.starts_with("partial line")) << out;
    EXPECT_NE(out.find("\n程序已结束，返回值 139，用时 0."), std::string::npos) << out;   // on a line of its own
    EXPECT_NE(out.find(" 秒\n"), std::string::npos) << out;
}

TEST_F(RunScript, SaysTheProgramsOwnExitCode)
{
    writeScript(plan_.programPath, "exit 3");
    EXPECT_NE(run().find("程序已结束，返回值 3，"), std::string::npos);
}

TEST_F(RunScript, WithoutAProgramPointsToTheErrorList)
{
    EXPECT_EQ(run(), "编译没有成功，请看编辑器下方的错误列表\n");
}

} // namespace
