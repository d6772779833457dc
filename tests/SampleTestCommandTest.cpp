// `lanque --test FILE` end to end: the real program, the real compiler (on
// Windows the stand-in one), the samples beside the file.
#include "CaseFolder.h"
#include "CaseRunner.h"
#include "CodePage.h"
#include "SampleBatch.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace lanque {
namespace {

// Reads a mode and behaves by it: 1 spins, 2 crashes, 3 prints forever,
// 4 prints nothing, anything else prints twice the number.
const char *kProgram = R"(#include <cstdio>
int main()
{
    int m = 0;
    if (std::scanf("%d", &m) != 1)
        return 0;
    volatile int spin = 0;
    if (m == 1)
        for (;;)
            spin = spin + 1;
    if (m == 2)
        *(volatile int *)nullptr = 1;
    if (m == 3)
        for (;;)
            std::puts("y");
    if (m == 4)
        return 0;
    std::printf("%d\n", m * 2);
}
)";

// One run of the program: the file and samples to put in place, then the exit code and texts to
// expect. Exit code 0 covers passing and having no samples, 1 a failed sample, and 2 a file that
// cannot be read or compiled.
struct Scenario {
    const char *name;
    const char *source;   // nullptr: no file at all
    SampleSet samples;
    int exitCode;
    std::vector<std::string> shown;   // each must appear in what is printed
};

class SampleTestCommand : public test::TempFolder {
protected:
    // Runs the built program as if it were a case itself, through the same runCase that judges
    // samples.
    CaseRun lanque(const std::string &file)
    {
        std::vector<std::pair<std::string, std::string>> environment;
#ifdef _WIN32
        // Wine shows the Unix root as drive Z:. The folder goes first in PATH so that its compiler
        // is found before any other.
        environment.emplace_back("PATH", std::string("Z:") + LANQUE_FAKE_GCC_DIR + ";" + std::getenv("PATH"));
#endif
        // The time limit has to cover compiling and all samples of a scenario together, or the run
        // would not end as Exited.
        CaseRun run = runCase({{LANQUE_BINARY, "--test", file}, environment}, {}, {240 * 1000, 1u << 20});
        // The program prints in the system's code page, while the texts it is compared with are
        // UTF-8.
        run.output = CodePage::system().toUtf8(run.output);
        return run;
    }
};

TEST_F(SampleTestCommand, PrintsEachVerdictAndExitsByTheOutcome)
{
#ifdef _WIN32
    const int limitMs = 3000;   // a program under Wine takes long to start
#else
    const int limitMs = 1000;
#endif
    // The inputs of "mixed" are the modes of kProgram. 6 gives 12 and passes; 1 to 4 spin, crash,
    // flood and stay silent; 7 prints 14 where 14.00 is expected, so five of six fail. "passing"
    // shows that CR LF and a missing last line end do no harm.
    const Scenario scenarios[] = {
        {"mixed", kProgram,
         {{{"6\n", "12\n"}, {"1\n", "2\n"}, {"2\n", "4\n"}, {"3\n", "6\n"}, {"4\n", "8\n"}, {"7\n", "14.00\n"}},
          limitMs, {}},
         1,
         {"样例 1：通过", "样例 2：超时", "样例 3：运行错误", "样例 4：输出太多", "输出太多，可能是死循环",
          "样例 5：答案错误", "没有输出", "样例 6：答案错误", "小数位数不同", "共 6 个样例，5 个未通过"}},
        {"passing", kProgram, {{{"6\r\n", "12\r\n"}, {"21", "42"}}, limitMs, {}}, 0, {"全部 2 个样例通过"}},
        {"broken", "int main() { return x; }\n", {{{"1", "2"}}, {}, {}}, 2, {"编译没有通过", "x"}},
        {"missing", nullptr, {}, 2, {"无法读取"}},
        {"empty", kProgram, {}, 0, {"没有样例"}},
    };
    for (const Scenario &s : scenarios) {
        std::string file = path(std::string(s.name) + ".cpp");
        if (s.source)
            write(std::string(s.name) + ".cpp", s.source);
        std::string error;
        ASSERT_TRUE(saveCases(caseFolderFor(file), s.samples, error)) << error;
        CaseRun run = lanque(file);
        // Checked first, since an exit code means something only for a program that ended by
        // itself.
        EXPECT_EQ(run.end, CaseRun::Exited) << s.name << ": " << run.error;
        EXPECT_EQ(run.exitCode, s.exitCode) << s.name << ":\n" << run.output;
        for (const std::string &text : s.shown)
            EXPECT_NE(run.output.find(text), std::string::npos) << s.name << ": no " << text << " in\n" << run.output;
    }
}

// 运行样例 in a window: the batch builds and judges on its own thread while
// the caller polls.
TEST_F(SampleTestCommand, ABatchJudgesWhileTheCallerPolls)
{
#ifdef _WIN32
    std::string searchPath = std::string("Z:") + LANQUE_FAKE_GCC_DIR + ";" + std::getenv("PATH");
    // Changes this process's own PATH, because the batch starts the compiler from here and not
    // through lanque().
    _putenv_s("PATH", searchPath.c_str());
    const char *program = "batch.exe";
#else
    const char *program = "batch";
#endif
    write("batch.cpp", kProgram);
    write("broken.cpp", "int main() { return x; }\n");
    // The second sample spins, so its empty expected output is never compared. The third prints 10
    // where 11 is expected.
    SampleSet set{{{"6\n", "12\n"}, {"1\n", ""}, {"5\n", "11\n"}}, {}, {}};
    // Building starts with the constructor; there is no separate start call. The two batches run
    // side by side under different program names, so neither overwrites the other's result.
    SampleBatch batch(path("batch.cpp"), path(program), set, {1000, 1u << 20});
    SampleBatch broken(path("broken.cpp"), path("broken-program"), set, {1000, 1u << 20});
    EXPECT_FALSE(batch.finished());
    // At most 1200 waits of 50 ms, one minute for both batches.
    for (int i = 0; i < 1200 && !(batch.finished() && broken.finished()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SampleBatch::Progress done = batch.progress();
    EXPECT_EQ(done.phase, SampleBatch::Done);
    ASSERT_EQ(done.verdicts.size(), 3u);
    EXPECT_EQ(done.verdicts[0].kind, CaseVerdict::Accepted);
    EXPECT_EQ(done.verdicts[1].kind, CaseVerdict::TimeLimit);
    EXPECT_EQ(done.verdicts[2].kind, CaseVerdict::WrongAnswer);
    SampleBatch::Progress failed = broken.progress();
    // A failed build ends the batch: the compiler's words are kept in buildLog and no sample gets
    // a verdict.
    EXPECT_EQ(failed.phase, SampleBatch::BuildFailed);
    EXPECT_NE(failed.buildLog.find("x"), std::string::npos);
    EXPECT_TRUE(failed.verdicts.empty());
}

} // namespace
} // namespace lanque
