/*
 * Checks how one finished sample run becomes a verdict and a printed row, and how settings files
 * and a problem's own limits become the limits of that run. No program is started: `ended` makes
 * up a run, `judgeRun` compares it with the expected output under given limits, and `verdictRow`
 * turns the verdict into text. The settings tests write small ini files into a temporary folder,
 * read them with `sampleSettingsFrom`, and pass the result on to `limitsFor`.
 */
#include "CaseVerdict.h"
#include "SampleJudge.h"
#include "SampleSettings.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace lanque {
namespace {

#ifdef _WIN32
// The literal is too large for a signed int, while `exitCode` is compared as one, so the cast
// turns it into the matching negative value.
const int kBadMemory = static_cast<int>(0xC0000005u);
#else
const int kBadMemory = 11;   // SIGSEGV
#endif

CaseRun ended(CaseRun::End end, int code, std::string output)
{
    CaseRun run;
    run.end = end;
    run.exitCode = code;
    run.output = std::move(output);
    run.timeMs = 12;
    // 3 * 1024 + 512 = 3584 KB, which the row test expects to see as 3.5 MB. It is also far below
    // the 64 MB limits used here, so a case about nearness to the limit must set its own peak.
    run.peakMemoryKb = 3 * 1024 + 512;
    return run;
}

struct VerdictCase {
    CaseRun run;
    CaseVerdict::Kind kind;
    std::string explanation;
};

// A limit or a bad end is the verdict whatever was printed before it.
TEST(CaseVerdict, JudgesTheEndBeforeTheOutput)
{
    const VerdictCase cases[] = {
        {ended(CaseRun::Exited, 0, "3\n"), CaseVerdict::Accepted, ""},
        {ended(CaseRun::Exited, 0, "3\r\n"), CaseVerdict::Accepted,
         "只在行尾空格、末尾空行或换行符（CR LF）上不同，评测时按相同处理"},
        {ended(CaseRun::Exited, 0, "4\n"), CaseVerdict::WrongAnswer, "第 1 行第 1 个字符不同：期望「3」，实际是「4」"},
        {ended(CaseRun::Exited, 0, ""), CaseVerdict::WrongAnswer, "没有输出"},
        {ended(CaseRun::TimedOut, 0, "3\n"), CaseVerdict::TimeLimit,
         "运行超过 1000 毫秒，已结束它：可能是死循环，或在等待更多输入"},
        {ended(CaseRun::OutputCapped, 0, "3\n3\n"), CaseVerdict::OutputLimit, "输出太多，可能是死循环"},
        {ended(CaseRun::Exited, 1, "3\n"), CaseVerdict::RuntimeError, "程序返回了 1，main 函数应该返回 0"},
        {ended(CaseRun::Crashed, kBadMemory, "3\n"), CaseVerdict::RuntimeError, "程序崩溃：访问了不该访问的内存（数组越界或空指针）"},
    };
    for (const VerdictCase &c : cases) {
        CaseVerdict verdict = judgeRun(c.run, "3\n", {});
        EXPECT_EQ(verdict.kind, c.kind) << c.explanation;
        EXPECT_EQ(verdict.explanation, c.explanation);
    }
}

// With a memory limit, a bad end is 超出内存 when the program was refused
// memory or came near the limit; a good end, or no limit, is judged as ever.
TEST(CaseVerdict, MemoryLimitIsToldFromOtherBadEnds)
{
    const std::string refused = "terminate called after throwing an instance of 'std::bad_alloc'\n";
    auto withPeak = [](CaseRun run, std::int64_t kb) {
        run.peakMemoryKb = kb;
        return run;
    };
    struct Case {
        CaseRun run;
        std::int64_t limitKb;
        CaseVerdict::Kind kind;
    };
    // The first two rows peak at only 3.5 MB, so the refusal text alone must decide them. In the
    // next ones the peak decides: 61440 KB of 65536 KB is near the limit, 40960 KB is not. A limit
    // of 0 means none, and a timeout wins even over the refusal text.
    const Case cases[] = {
        {ended(CaseRun::Crashed, 6, refused), 64 * 1024, CaseVerdict::MemoryLimit},
        {ended(CaseRun::Exited, 3, refused), 64 * 1024, CaseVerdict::MemoryLimit},
        {ended(CaseRun::Crashed, static_cast<int>(0xC0000017u), ""), 64 * 1024, CaseVerdict::MemoryLimit},
        {withPeak(ended(CaseRun::Crashed, kBadMemory, ""), 60 * 1024), 64 * 1024, CaseVerdict::MemoryLimit},
        {withPeak(ended(CaseRun::Crashed, kBadMemory, ""), 40 * 1024), 64 * 1024, CaseVerdict::RuntimeError},
        {ended(CaseRun::Crashed, 6, refused), 0, CaseVerdict::RuntimeError},
        {withPeak(ended(CaseRun::Exited, 0, "3\n"), 64 * 1024), 64 * 1024, CaseVerdict::Accepted},
        {ended(CaseRun::TimedOut, 0, refused), 64 * 1024, CaseVerdict::TimeLimit},
    };
    for (const Case &c : cases) {
        CaseLimits limits;
        limits.memoryKb = c.limitKb;
        // `c` refers to the array element itself, so subtracting `cases` gives the index of the
        // failing row.
        EXPECT_EQ(judgeRun(c.run, "3\n", limits).kind, c.kind) << &c - cases;
    }
}

TEST(CaseVerdict, RunFailuresCanBeExplainedElsewhere)
{
    // The optional last argument supplies the explanation for a run that failed, in place of the
    // built-in text.
    CaseVerdict verdict = judgeRun(ended(CaseRun::Crashed, 6, ""), "", {}, [](const CaseRun &) { return "别处的解释"; });
    EXPECT_EQ(verdict.explanation, "别处的解释");
}

TEST(CaseVerdict, RowShowsNameTimeMemoryAndWhy)
{
    // "YES" and "Yes" first differ at character 2, and only in case, which adds the remark about
    // letter case.
    EXPECT_EQ(verdictRow(2, judgeRun(ended(CaseRun::Exited, 0, "YES\n"), "Yes\n", {})),
              "样例 2：答案错误  12 毫秒  3.5 MB\n  第 1 行第 2 个字符不同：期望「e」，实际是「E」，字母大小写不同\n");
    EXPECT_EQ(verdictRow(1, judgeRun(ended(CaseRun::Exited, 0, "Yes\n"), "Yes\n", {})), "样例 1：通过  12 毫秒  3.5 MB\n");
}

class SampleSettingsTest : public test::TempFolder {};

TEST_F(SampleSettingsTest, ReadsTheSamplesSectionWithDefaults)
{
    // A negative output size is not taken: `outputKb` falls back to 1024, while the valid keys
    // beside it still count.
    write("set.ini", "[samples]\ntime=2500\nport=12345\nlisten=0\noutput=-3\n");
    write("bad.ini", "[samples]\ntime=abc\nport=70000\n");
    SampleSettings set = sampleSettingsFrom({path("set.ini")});
    EXPECT_EQ(set.timeMs, 2500);
    EXPECT_EQ(set.port, 12345);
    EXPECT_FALSE(set.listen);
    EXPECT_EQ(set.outputKb, 1024);
    // Each unusable value falls back by itself: "abc" to 1000 ms, and port 70000, above the
    // highest port 65535, to 10045. The absent file changes nothing.
    SampleSettings bad = sampleSettingsFrom({path("bad.ini"), path("missing.ini")});
    EXPECT_EQ(bad.timeMs, 1000);
    EXPECT_EQ(bad.port, 10045);
    EXPECT_TRUE(bad.listen);
    // The problem's own time limit wins over set.ini's.
    EXPECT_EQ(limitsFor({{}, 3000, {}}, set).timeMs, 3000);
    EXPECT_EQ(limitsFor({}, set).timeMs, 2500);
    EXPECT_EQ(limitsFor({}, set).outputBytes, 1024u * 1024u);
    // The problem's memory limit reaches the runner, with room to start.
    EXPECT_EQ(limitsFor({{}, {}, 64}, set).memoryKb, 64 * 1024);
    // 1 MB is raised to the floor of 16 MB; with no limit from the problem the value stays 0,
    // meaning unlimited.
    EXPECT_EQ(limitsFor({{}, {}, 1}, set).memoryKb, 16 * 1024);
    EXPECT_EQ(limitsFor({}, set).memoryKb, 0);
}

} // namespace
} // namespace lanque
