/*
 * Runs the built lanque binary through the shell with --compile and checks its exit code and the
 * text it prints. Code 0 means the program was built, even with warnings; 1 means that compiling
 * or linking failed; 2 means that the source could not be read or g++ was not found. Most tests go
 * through compileCheck, while the last builds its own commands because it needs another folder and
 * a special standard input.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <fstream>
#include <string>

namespace {

const std::string kFixtures = std::string(LANQUE_GOLDEN_DIR) + "/../diagnostics";

struct Outcome {
    // Stays -1 unless the command exited by itself, so an end by a signal can't pass for one of
    // the expected codes.
    int code = -1;
    std::string out;   // stdout and stderr
};

// `lanque --compile FILE` with no display at all, in the fixture folder.
Outcome compileCheck(const std::string &file, const std::string &path = "")
{
    // The single quotes let file and path hold spaces, but neither may contain a single quote. A
    // given path replaces PATH for lanque alone, and 2>&1 brings its error output into the same
    // pipe.
    std::string command = "cd '" + kFixtures + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" +
                          (path.empty() ? "" : " PATH='" + path + "'") + " '" + LANQUE_BINARY + "' --compile '" +
                          file + "' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    Outcome outcome;
    char buffer[4096];
    // Reads to the end of the output before pclose waits for the command; a command with much to
    // print could otherwise block on a full pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.out.append(buffer, n);
    int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(CompileCheck, PrintsTheRowsAndFailsWhenNothingWasBuilt)
{
    Outcome o = compileCheck("missing_semicolon.cpp");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "5:14: 错误: 「printf」前面应有「,」或「;」\n  提示: 这一行末尾少了分号 ;\n");
    o = compileCheck(kFixtures + "/misspelled_main.cpp");   // a full path; a linker error has no line
    EXPECT_EQ(o.code, 1);
    EXPECT_TRUE(o.out.starts_with("0:0: 错误: 没有找到「main」的定义（只有声明）\n  提示: 程序里没有 main 函数")) << o.out;
}

TEST(CompileCheck, WarningsStillBuild)
{
    Outcome o = compileCheck("warnings.cpp");
    EXPECT_EQ(o.code, 0);
    EXPECT_TRUE(o.out.starts_with("6:1: 警告: 要返回值的函数里没有 return 语句")) << o.out;
    // The leading newline in the searched text proves that the row starts a line of its own.
    EXPECT_NE(o.out.find("\n10:32: 警告: 「int」类型的表达式溢出"), std::string::npos) << o.out;
    // Warnings only the beginner flags turn on, one only -Og lets g++ see.
    o = compileCheck("beginner_warnings.cpp");
    EXPECT_EQ(o.code, 0);
    EXPECT_TRUE(o.out.starts_with("15:13: 警告: 格式「%d」要「int*」类型的值")) << o.out;
    EXPECT_NE(o.out.find("\n20:21: 警告: 「sum」可能没有赋初值就被使用"), std::string::npos) << o.out;
}

TEST(CompileCheck, CleanProgramPrintsNothing)
{
    QTemporaryDir dir;
    std::string file = dir.filePath("clean program.cpp").toStdString();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // compiler reads it.
    std::ofstream(file) << "int main() { return 0; }\n";
    Outcome o = compileCheck(file);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "");
}

TEST(CompileCheck, UnreadableFileOrNoCompilerIsExitTwoWithOneLine)
{
    QTemporaryDir dir;
    std::string fifo = dir.filePath("fifo.cpp").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);                        // refused, not waited on
    // A missing file, a folder and a pipe. Opening a pipe that has no writer would block, so it
    // has to be refused by its kind.
    for (const std::string &file : {std::string("no such file.cpp"), dir.path().toStdString(), fifo}) {
        Outcome o = compileCheck(file);
        EXPECT_EQ(o.code, 2) << file;
        EXPECT_TRUE(o.out.starts_with("lanque: 无法读取 ")) << o.out;
        // The first newline is also the last character, so exactly one line was printed.
        EXPECT_EQ(o.out.find('\n'), o.out.size() - 1) << o.out;
    }
    // The folder used as PATH holds only the pipe made above, so no g++ can be found in it.
    Outcome o = compileCheck("warnings.cpp", dir.path().toStdString());
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.out.starts_with("lanque: 找不到编译器 g++")) << o.out;
}

// A source named like an option or a response file is compiled as the
// source it is, its rows found; one that includes the standard input ends
// although the editor's own input is a pipe held open.
TEST(CompileCheck, HostileNamesAndIncludesAreCompiledAsSources)
{
    QTemporaryDir dir;
    auto write = [&](const char *name, const char *text) { std::ofstream(dir.filePath(name).toStdString()) << text; };
    write("-oops.cpp", "int main() { return 0 }\n");
    write("@resp.cpp", "int main() { return 0; }\n");
    write("stdin.cpp", "#include \"/dev/stdin\"\nint main() { return 0; }\n");
    std::string folder = dir.path().toStdString();
    std::string lanque = "env -u DISPLAY '" + std::string(LANQUE_BINARY) + "' --compile ";
    struct Case {
        std::string command;
        int code;
        std::string out;
    };
    // The names are given without a folder, since a path in front would hide the leading - or @,
    // which g++ reads as an option or a file of arguments. Column 22 in the first row is just past
    // the 0 of "return 0". In the last, sleep holds the pipe open without writing, so a compiler
    // reading it would see no end of file. The exit status is saved before kill replaces it, and
    // sleep's output goes into held, so it doesn't keep the test's own pipe open.
    const Case cases[] = {
        {lanque + "-oops.cpp 2>&1", 1, "1:22: 错误: 「}」前面应有「;」\n  提示: 这一行末尾少了分号 ;\n"},
        {lanque + "@resp.cpp 2>&1", 0, ""},
        {"mkfifo held && { sleep 60 > held 2>&1 & } && " + lanque + "stdin.cpp < held 2>&1; code=$?; kill $!; exit $code",
         0, ""},
    };
    for (const Case &c : cases) {
        FILE *pipe = popen(("cd '" + folder + "' && " + c.command).c_str(), "r");
        std::string out;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code) << c.command;
        EXPECT_EQ(out, c.out) << c.command;
    }
}

} // namespace
