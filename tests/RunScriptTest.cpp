#include "CompileCommand.h"
#include "EndLineScript.h"
#include "ExitStatus.h"
#include "RunOutcome.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace lanque;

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
    // Runs a script of the plan (the run script unless said), its input an
    // endless one unless given.
    std::string run(std::string script = {}, const std::string &input = "/dev/zero")
    {
        script = script.empty() ? plan_.runScriptPath : script;
        std::string command = "PATH='" + dir_ + "':\"$PATH\" /bin/sh " + quoteForSh(script) + " < " + input + " 2>&1";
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

TEST_F(RunScript, EndsWithTheRunTimeAndTheStatusAndLeavesThemForTheEditor)
{
    writeScript(plan_.programPath, "echo -n partial line; /bin/sleep 0.3; exit 3");
    std::string out = run();
    EXPECT_TRUE(out.starts_with("partial line\n程序已结束，用时 ")) << out;   // on a line of its own
    EXPECT_TRUE(out.ends_with(" 秒（含等待输入的时间），返回值 3\n")) << out;                      // a plain return: no alarm
    std::optional<RunEnd> end = readRunEnd(plan_.statusPath, ScriptForm::Posix);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->end.code, 3);
    EXPECT_GE(end->milliseconds, 300);
    EXPECT_LT(end->milliseconds, 10000);
}

// Every signal of the table, sent by the program to itself: the script's
// own copy of the table says what explainExit says.
TEST_F(RunScript, ExplainsEveryCrashOfTheTable)
{
    for (const ExitCause &cause : exitCauses(ScriptForm::Posix)) {
        writeScript(plan_.programPath, std::string("kill -") + (cause.name + 3) + " $$");
        std::string out = run();
        std::string line = endLine(explainExit(cause.code, ScriptForm::Posix), 0);
        std::string prefix = line.substr(0, line.find("0.00"));
        std::string rest = line.substr(line.find(" 秒（"));
        EXPECT_NE(out.find("\n" + prefix), std::string::npos) << cause.name << ": " << out;
        EXPECT_TRUE(out.ends_with(rest + "\n")) << cause.name << ": " << out;
        EXPECT_EQ(readRunEnd(plan_.statusPath, ScriptForm::Posix)->end.code, cause.code);
    }
}

// 检查运行's script: the program's standard error goes to the report, not
// the console; what it read is recorded as it passes; it runs with the
// checks' variables and CPU limit; a crash with a report points to the list.
TEST_F(RunScript, ACheckedRunRecordsItsInputAndKeepsTheReportOffTheConsole)
{
    plan_ = makeRunPlan(dir_, ScriptForm::Posix, {true, 3});
    writeScript(plan_.runScriptPath, plan_.runScript);
    std::ofstream(dir_ + "input") << "5 7\nrest\n";
    writeScript(plan_.programPath, "read line; echo \"got $line, limit $(ulimit -t)\"\n"
                                   "echo \"report $ASAN_OPTIONS\" >&2; kill -ABRT $$");
    std::string out = run({}, dir_ + "input");
    EXPECT_TRUE(out.starts_with("got 5 7, limit 3\n")) << out;
    EXPECT_TRUE(out.ends_with(std::string(" 秒（含等待输入的时间），返回值 134：") + kCheckedCause + "\n")) << out;
    EXPECT_EQ(out.find("report"), std::string::npos) << out;
    std::ifstream report(plan_.reportPath);
    std::string line;
    std::getline(report, line);
    EXPECT_NE(line.find("report detect_leaks=0"), std::string::npos) << line;
    std::ifstream input(plan_.inputPath);
    std::getline(input, line);
    EXPECT_EQ(line, "5 7");

    // A clean end that wrote to its standard error is no crash.
    writeScript(plan_.programPath, "echo note >&2");
    EXPECT_TRUE(run().ends_with(" 秒（含等待输入的时间），返回值 0\n"));
    // An endless loop is stopped at its CPU seconds.
    plan_ = makeRunPlan(dir_, ScriptForm::Posix, {true, 1});
    writeScript(plan_.runScriptPath, plan_.runScript);
    writeScript(plan_.programPath, "while :; do :; done");
    std::string endless = run();
    EXPECT_NE(endless.find("可能是死循环"), std::string::npos) << endless;
}

TEST_F(RunScript, WithoutAProgramPointsToTheErrorList)
{
    EXPECT_EQ(run(), "编译没有成功，请看编辑器下方的错误列表\n");
}

// The compile script, in a folder whose name needs quoting, runs g++ (here
// a stand-in saying what it was given) on the source with an empty input,
// held to a processor time and a memory, then shows what it printed.
TEST_F(RunScript, CompileScriptRunsGccWithAnEmptyInputAndLimits)
{
    std::string folder = dir_ + "张 三's/";
    std::filesystem::create_directory(folder);
    plan_ = makeRunPlan(folder, ScriptForm::Posix);
    writeScript(plan_.compileScriptPath, plan_.compileScript);
    writeScript(dir_ + "g++", "for a in \"$@\"; do echo \"[$a]\"; done\n"
                              "echo \"input $(readlink /proc/self/fd/0) locale $LC_ALL\"\n"
                              "echo \"limits $(ulimit -t) $(ulimit -v)\"");
    std::string flags;
    for (const std::string &flag : makeCompileCommand("x", "y").argv)
        flags += flag.starts_with('-') && flag != "-o" ? "[" + flag + "]\n" : "";
    EXPECT_EQ(run(plan_.compileScriptPath), flags + "[" + folder + "test.cpp]\n[-o]\n[" + folder + "test]\ninput /dev/null locale C\nlimits 60 2097152\n");
}

} // namespace
