#include "CompileCommand.h"
#include "LoopProbe.h"
#include "RunPlan.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace lanque;

namespace {

// The loop probe with the real gdb on a program built with the run-time
// checks: replayed on the recorded input, it is stopped at its CPU limit
// inside the loop, and the stack names the loop's line.
class LoopProbeRun : public test::TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        if (std::system("command -v gdb > /dev/null") != 0)
            GTEST_SKIP() << "gdb is not installed";
    }
};

TEST_F(LoopProbeRun, NamesTheLineTheProgramWasLoopingOn)
{
    write("test.cpp", "#include <iostream>\n"
                      "int main()\n"
                      "{\n"
                      "    int n = 0, i = 0;\n"
                      "    std::cin >> n;\n"
                      "    while (i < n)\n"
                      "        n = n + 0;\n"
                      "    std::cout << n;\n"
                      "}\n");
    std::string program = path("test");
    std::string line;
    for (const std::string &word : makeCheckedCompileCommand(path("test.cpp"), program, ScriptForm::Posix).argv)
        line += "'" + word + "' ";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    write("test.input", "5\n");
    ValueProbe probe = makeLoopProbe(program, path("test.input"), path("test.values"));
    std::ofstream(probe.scriptPath) << probe.script;
    std::string command;
    for (const std::string &word : probe.command)
        command += quoteForSh(word) + " ";
    std::system(command.c_str());
    int at = faultLineOf(read("test.values"), path("test.cpp"));
    EXPECT_TRUE(at == 6 || at == 7) << read("test.values");
}

} // namespace
