/*
 * Runs the real lanque command as a child process with --check on small sample programs and
 * compares its exit code, standard output and standard error with what is expected. check()
 * prepares a temporary home folder with the settings and the input, runs one shell command, and
 * hands back an Outcome for the tests to read. The parameterized suite covers programs that crash;
 * the other tests cover runs without an alarm, the processor time limit, and files that cannot be
 * read or built. The exit codes expected are 0 for a clean run, 1 for an error or a nonzero return
 * value, and 2 when there was no program to check.
 */
#include "CaseName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string kPrograms = std::string(LANQUE_GOLDEN_DIR) + "/../runtime";

struct Outcome {
    int code = -1;
    std::string out;   // the rows, then the program's own output
    std::string err;
};

// `lanque --check FILE < input` with no display, in a folder of its own
// whose user set.ini may say something; the program's stderr and the
// command's go to a file.
Outcome check(const std::string &file, const std::string &input, const std::string &settings = "")
{
    QTemporaryDir home;
    std::filesystem::create_directories(home.filePath("lanque").toStdString());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the command opens it.
    std::ofstream(home.filePath("lanque/set.ini").toStdString()) << settings;
    std::ofstream(home.filePath("input").toStdString()) << input;
    // The cd lets a bare name such as null_write.cpp be found in kPrograms, while an absolute path
    // still works. timeout ends a hung command with status 124, which no test here expects. The
    // paths stand in single quotes, so they must not contain one.
    std::string command = "cd '" + kPrograms + "' && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" +
                          " XDG_CONFIG_HOME='" + home.path().toStdString() + "' '" + LANQUE_BINARY +
                          "' --check '" + file + "' < '" + home.filePath("input").toStdString() + "' 2> '" +
                          home.filePath("err").toStdString() + "'";
    FILE *pipe = popen(command.c_str(), "r");
    Outcome outcome;
    char buffer[4096];
    // Appending n bytes, not a C string, keeps null bytes in the output.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.out.append(buffer, n);
    // pclose waits for the shell to end, so the stderr file is complete when it is read below.
    int status = pclose(pipe);
    // pclose returns a wait status: on Linux an exit code of 2 arrives as 512, and WEXITSTATUS
    // makes it 2 again. A shell ended by a signal gives -1, which matches no expected code.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(home.filePath("err").toStdString());
    outcome.err.assign(std::istreambuf_iterator<char>(err), {});
    return outcome;
}

struct CheckCase {
    const char *program;
    const char *input;
    const char *output;   // the program's own output, then the row and its hint
};

class ProgramCheck : public ::testing::TestWithParam<CheckCase> {};

// Each program is built with the checks and run for real.
TEST_P(ProgramCheck, FindsTheKindAndTheLine)
{
    const CheckCase &c = GetParam();
    Outcome o = check(std::string(c.program) + ".cpp", c.input);
    EXPECT_EQ(o.code, 1) << o.err;
    // Only the beginning is compared, so the wording of the hint stays free and the next check
    // just asks that there is one. It also proves that nothing was printed ahead of the expected
    // text.
    EXPECT_TRUE(o.out.starts_with(c.output)) << o.out;
    EXPECT_NE(o.out.find("\n  提示: "), std::string::npos) << o.out;
    EXPECT_TRUE(o.err.starts_with("程序出错结束，用时 ")) << o.err;
    EXPECT_EQ(o.err.find("AddressSanitizer"), std::string::npos) << o.err;   // the report stays in its file
}

// In the last case the program reads the 7 from its redirected input, and its own line "read 7"
// has to come out ahead of the row.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramCheck,
    ::testing::Values(
        CheckCase{"null_write", "", "6:8: 运行错误: 空指针"},
        CheckCase{"stack_array", "", "5:12: 运行错误: 数组下标越界：下标是 10，数组只有 10 个元素（有效下标 0～9）"},
        CheckCase{"heap_array", "", "5:0: 运行错误: 数组下标越界：访问了数组末尾之后的内存：下标是 10，数组只有 10 个元素"},
        CheckCase{"vector_index", "", "7:0: 运行错误: 下标越界：下标是 10，容器只有 10 个元素"},
        CheckCase{"vector_at", "", "7:0: 运行错误: at() 下标越界：下标是 12，只有 10 个元素"},
        CheckCase{"divide_by_zero", "", "6:24: 运行错误: 整数除以 0"},
        CheckCase{"signed_overflow", "", "6:9: 运行错误: 整数溢出：2147483647 + 1"},
        CheckCase{"endless_recursion", "", "5:0: 运行错误: 栈溢出：递归太深"},
        CheckCase{"use_after_free", "", "5:0: 运行错误: 使用了已经释放（delete）的内存"},
        CheckCase{"huge_local_array", "", "2:0: 运行错误: 栈溢出：函数里的局部数组太大"},
        CheckCase{"input_then_crash", "7\n", "read 7\n10:0: 运行错误: 空指针"}),
    [](const auto &info) { return lanque::test::caseName(info.index, info.param.program); });

TEST(ProgramCheckRun, ACleanRunPassesInputThroughAndSaysWhatTheChecksCannotSee)
{
    Outcome o = check("clean.cpp", "2 40\n");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "42\n");
    EXPECT_TRUE(o.err.starts_with("程序已结束，用时 ")) << o.err;
    // The remark goes to standard error, so standard output above is exactly what the program
    // printed.
    EXPECT_NE(o.err.find("变量没有赋初值就使用"), std::string::npos) << o.err;
    o = check("returns_three.cpp", "");
    EXPECT_EQ(o.code, 1);                       // not 0, yet no alarm and no row
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("，返回值 3\n"), std::string::npos) << o.err;
}

TEST(ProgramCheckRun, AnEndlessLoopIsStoppedAtTheCpuLimitOfSetIni)
{
    Outcome o = check("endless_loop.cpp", "", "[run]\ncheckseconds=1\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "0:0: 运行错误: 程序一直没有结束，用完了允许的 CPU 时间，可能是死循环\n"
                     "  提示: 检查每个循环：条件会不会变成假、循环变量有没有改变\n");
}

// Ignoring SIGXCPU, it runs on to the hard limit's SIGKILL: still the
// processor time used up, not memory.
TEST(ProgramCheckRun, AProgramIgnoringTheCpuSignalIsToldItUsedUpItsTime)
{
    Outcome o = check("ignores_cpu_limit.cpp", "", "[run]\ncheckseconds=1\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "0:0: 运行错误: 程序一直没有结束，用完了允许的 CPU 时间，可能是死循环\n"
                     "  提示: 检查每个循环：条件会不会变成假、循环变量有没有改变\n");
    EXPECT_EQ(o.err.find("内存"), std::string::npos) << o.err;
}

TEST(ProgramCheckRun, UnreadableOrUnbuildableFileIsExitTwo)
{
    QTemporaryDir dir;
    std::string broken = dir.filePath("broken.cpp").toStdString();
    std::ofstream(broken) << "int main() { return x; }\n";
    Outcome o = check(broken, "");
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.out.starts_with("1:21: 错误: 「x」没有声明")) << o.out;
    EXPECT_EQ(o.err, "lanque: 编译没有成功，没有可以检查的程序\n");
    o = check("no such file.cpp", "");
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.err.starts_with("lanque: 无法读取 no such file.cpp")) << o.err;
}

} // namespace
