#include "CompileCommand.h"
#include "ValueProbe.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

using namespace lanque;

namespace {

// The probe with the real gdb, on programs built with the run-time checks:
// it replays the recorded input and reads the line's variables where the
// program went wrong; a replay that does not stop there ends with nothing.
class ValueProbeRun : public test::TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        if (std::system("command -v gdb > /dev/null") != 0)
            GTEST_SKIP() << "gdb is not installed";
    }
    // Builds the source with the checks; false when g++ fails.
    bool build(const std::string &source)
    {
        write("test.cpp", source);
        CompileCommand compile = makeCheckedCompileCommand(path("test.cpp"), program(), ScriptForm::Posix);
        std::string line;
        for (const std::string &word : compile.argv)
            line += "'" + word + "' ";
        return std::system(line.c_str()) == 0;
    }
    // Runs the probe for the line's names on the recorded input; what it found.
    std::string probe(int line, const std::vector<std::string> &names, const std::string &input, int cpuSeconds = 10)
    {
        write("test.input", input);
        ValueProbe probe = makeValueProbe(path("test.cpp"), line, names, program(), path("test.input"),
                                          path("test.values"), cpuSeconds);
        std::ofstream(probe.scriptPath) << probe.script;
        std::string command;
        for (const std::string &word : probe.command)
            command += "'" + word + "' ";
        std::system(command.c_str());
        return probedValues(read("test.values"));
    }
    std::string program() const { return path("test"); }
};

TEST_F(ValueProbeRun, ReplaysTheInputToTheFaultAndGivesTheLinesScalars)
{
    ASSERT_TRUE(build("#include <iostream>\n"
                      "int main()\n"
                      "{\n"
                      "    int n, a[10] = {};\n"
                      "    std::cin >> n;\n"
                      "    for (int i = 0; i <= n; ++i)\n"
                      "        a[i] = i * 2;\n"
                      "    std::cout << a[0];\n"
                      "}\n"));
    EXPECT_EQ(probe(7, {"a", "i"}, "10\n"), "i = 10");   // the array is left out
    // Without the input the loop stays inside the array: no fault, no values.
    EXPECT_EQ(probe(7, {"a", "i"}, ""), "");
}

TEST_F(ValueProbeRun, AProgramThatRunsOnIsStoppedAtItsLimit)
{
    ASSERT_TRUE(build("int main() { volatile int x = 0; for (;;) ++x; }\n"));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(probe(1, {"x"}, "", 1), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kProbeSeconds + 5));
}

// gdb's own stack, as the Windows line probe reads it: the first frame in
// the student's file, past the library's frames above it.
TEST_F(ValueProbeRun, TheLineOfAStackIsTheFirstFrameInTheStudentsFile)
{
    write("test.cpp", "#include <vector>\n"
                      "int main(int argc, char **)\n"
                      "{\n"
                      "    std::vector<int> v(3);\n"
                      "    return v.at(argc + 4);\n"
                      "}\n");
    ASSERT_EQ(std::system(("g++ -g -O0 -o '" + program() + "' '" + path("test.cpp") + "'").c_str()), 0);
    std::string command = "gdb -nx -batch -ex run -ex bt '" + program() + "' < /dev/null > '" + path("bt") + "' 2>&1";
    std::system(command.c_str());
    std::string stack = read("bt");
    EXPECT_NE(stack.find("#1 "), std::string::npos) << stack;   // the abort's frames come first
    EXPECT_EQ(faultLineOf(stack, path("test.cpp")), 5) << stack;
    EXPECT_EQ(faultLineOf(stack, path("other.cpp")), 0);
    EXPECT_EQ(faultLineOf("No stack.\n", path("test.cpp")), 0);
}

TEST(ProbedValues, ReadsOnlyTheProbesOwnLine)
{
    EXPECT_EQ(probedValues("Program received signal SIGABRT\nlanque-values: i = 10, n = 10\n[Inferior 1 killed]\n"),
              "i = 10, n = 10");
    EXPECT_EQ(probedValues("the program printed lanque-values: x = 1\n"), "");
    EXPECT_EQ(probedValues(""), "");
}

} // namespace

namespace {

// Lines of gdb's `bt` as a program's own output could imitate them.
struct StackCase {
    const char *name;
    std::string stack;
    int line;
};

class FaultLineOf : public ::testing::TestWithParam<StackCase> {};

TEST_P(FaultLineOf, ReadsOnlyAFrameInTheFileWithALineInRange)
{
    EXPECT_EQ(faultLineOf(GetParam().stack, "C:\\work\\test.cpp"), GetParam().line) << GetParam().stack;
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, FaultLineOf,
    ::testing::Values(
        StackCase{"windows_frame", "#0  0x1 in abort ()\r\n#1  0x2 in main () at C:/work/test.cpp:12\r\n", 12},
        StackCase{"other_file_first", "#0  0x1 in f () at lib.cpp:3\n#1  0x2 in main () at test.cpp:8\n", 8},
        StackCase{"at_in_the_arguments", "#1  0x2 in g (s=\" at x:1\") at /t/test.cpp:4\n", 4},
        StackCase{"ten_digits", "#1  0x2 in main () at test.cpp:9999999999\n#2  0x3 in main () at test.cpp:7\n", 7},
        StackCase{"huge_number", "#1  0x2 in main () at test.cpp:" + std::string(5000, '9') + "\n", 0},
        StackCase{"no_frame_number", "#x 0x2 in main () at test.cpp:4\n at test.cpp:5\n", 0},
        StackCase{"empty_path", "#1  0x2 in main () at :4\n", 0},
        StackCase{"long_line", "#1 " + std::string(200000, 'a') + " at test.cpp:3", 3}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
