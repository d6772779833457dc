/*
 * Checks how a finished run is put into words: a numeric exit status becomes a ProgramEnd, and
 * that end, joined with a RunFault where there is one, becomes the closing line or a row of the
 * error list. The same number can mean different things under the two ScriptForms, so the form
 * travels with the status. Most tests pass in made-up statuses; the last two read back small files
 * written to gtest's temporary directory, so no program is started.
 */
#include "CheckOptions.h"
#include "ExitStatus.h"
#include "RunOutcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

using namespace lanque;

namespace {

// code is a long long because one Windows status turns up in two spellings: 3221225477 is too
// large for a 32-bit int, and 3221225477 - 4294967296 = -1073741819 is the same 32 bits read as
// signed.
struct EndCase {
    long long code;
    ScriptForm form;
    ProgramEnd::Kind kind;
    const char *sentenceStart;   // empty: no sentence
};

class ExitStatusTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(ExitStatusTable, TellsHowTheProgramEnded)
{
    const EndCase &c = GetParam();
    ProgramEnd end = explainExit(c.code, c.form);
    EXPECT_EQ(end.kind, c.kind);
    // The code comes back as it was given: 3221225477 is not turned into its negative spelling,
    // although both get the same sentence.
    EXPECT_EQ(end.code, c.code);
    EXPECT_TRUE(end.sentence.starts_with(c.sentenceStart)) << end.sentence;
    // starts_with is true for an empty prefix, so without this line a row with "" would accept any
    // sentence.
    EXPECT_EQ(end.sentence.empty(), std::string(c.sentenceStart).empty()) << end.sentence;
}

using K = ProgramEnd::Kind;
// Posix rows above 128 are 128 plus a signal number: 139 is 11 (SIGSEGV), 136 is 8 (SIGFPE), 152
// is 24 (SIGXCPU). Two numbers stand in the table under both forms and must differ: 3 is a plain
// return on Posix but a crash on Windows, 139 the reverse.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ExitStatusTable,
    ::testing::Values(
        EndCase{0, ScriptForm::Posix, K::Success, ""},
        EndCase{3, ScriptForm::Posix, K::NonZeroReturn, ""},            // a plain return, no alarm
        EndCase{1, ScriptForm::Windows, K::NonZeroReturn, ""},
        EndCase{139, ScriptForm::Posix, K::Crashed, "访问了不该访问的内存"},
        EndCase{136, ScriptForm::Posix, K::Crashed, "整数除以 0"},
        EndCase{134, ScriptForm::Posix, K::Crashed, "程序自己中止了"},
        EndCase{137, ScriptForm::Posix, K::Crashed, "被系统结束，多半是内存用完"},
        EndCase{135, ScriptForm::Posix, K::Crashed, "访问的内存地址无效"},
        EndCase{132, ScriptForm::Posix, K::Crashed, "执行了非法指令"},
        EndCase{152, ScriptForm::Posix, K::Crashed, "用完了允许的 CPU 时间，可能是死循环"},
        EndCase{3221225477LL, ScriptForm::Windows, K::Crashed, "访问了不该访问的内存"},   // 0xC0000005
        EndCase{-1073741819, ScriptForm::Windows, K::Crashed, "访问了不该访问的内存"},   // as cmd prints it
        EndCase{-1073741571, ScriptForm::Windows, K::Crashed, "栈溢出：函数里的数组太大或递归太深"},
        EndCase{-1073741676, ScriptForm::Windows, K::Crashed, "整数除以 0"},
        EndCase{-1073740791, ScriptForm::Windows, K::Crashed, "程序自己中止了"},          // 0xC0000409
        EndCase{3, ScriptForm::Windows, K::Crashed, "程序自己中止了"},
        EndCase{-1073741795, ScriptForm::Windows, K::Crashed, "执行了非法指令"},          // 0xC000001D
        EndCase{-1073741515, ScriptForm::Windows, K::Crashed, "找不到程序需要的 DLL"},    // 0xC0000135
        EndCase{-1073741511, ScriptForm::Windows, K::Crashed, "程序需要的 DLL 版本不对"},  // 0xC0000139
        EndCase{139, ScriptForm::Windows, K::NonZeroReturn, ""}));       // only Posix shells add 128

TEST(EndLine, SaysTheTimeAndTheStatusAndForACrashWhy)
{
    // Hundredths are cut, not rounded up: the 5 ms below show as 0.00, and 61234 ms as 61.23.
    EXPECT_EQ(endLine(explainExit(0, ScriptForm::Posix), 120), "程序已结束，用时 0.12 秒（含等待输入的时间），返回值 0");
    EXPECT_EQ(endLine(explainExit(3, ScriptForm::Posix), 61234), "程序已结束，用时 61.23 秒（含等待输入的时间），返回值 3");
    EXPECT_EQ(endLine(explainExit(136, ScriptForm::Posix), 5),
              "程序出错结束，用时 0.00 秒（含等待输入的时间），返回值 136：整数除以 0 或对 0 取余");
}

TEST(RunRows, OnlyACrashOrAFaultGetsARowMarkedAsARunTimeError)
{
    EXPECT_TRUE(runRows(explainExit(3, ScriptForm::Posix), {}, false).empty());
    std::vector<Diagnostic> rows = runRows(explainExit(139, ScriptForm::Posix), {}, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].line, 0);
    EXPECT_TRUE(rows[0].atRunTime);
    EXPECT_EQ(rows[0].message, "程序出错结束：访问了不该访问的内存：常见原因是数组下标越界、空指针或野指针");
    EXPECT_NE(rows[0].hint.find("检查运行"), std::string::npos);

    RunFault fault{true, "divide", 6, 18, "整数除以 0 或对 0 取余", "除法和取余之前先确认除数不是 0"};
    // A fault is enough for a row even when the status is 0, so a run that reported one and then
    // returned normally is still shown.
    rows = runRows(explainExit(0, ScriptForm::Posix), fault, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].severity, Severity::Error);   // marked in the edit box as an error
    EXPECT_EQ(std::tie(rows[0].line, rows[0].column, rows[0].message, rows[0].hint),
              std::tie(fault.line, fault.column, fault.message, fault.hint));
    EXPECT_TRUE(rows[0].atRunTime);
    fault.line = 0;                                  // found, but the line is unknown: say so
    // The status is that of an illegal instruction, yet the hint is still the fault's own: a found
    // fault wins over the status.
    EXPECT_EQ(runRows(explainExit(-1073741795, ScriptForm::Windows), fault, true)[0].hint,
              "除法和取余之前先确认除数不是 0（无法指出是哪一行）");
}

// A program stopped at its CPU limit: words about a loop, not a status,
// at the line gdb found it looping on when it did.
TEST(RunRows, AStopAtTheCpuLimitIsAnEndlessLoopAtItsLine)
{
    for (auto [code, form] : {std::pair{152LL, ScriptForm::Posix}, std::pair{1816LL, ScriptForm::Windows}}) {
        std::vector<Diagnostic> rows = runRows(explainExit(code, form), {}, true);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].message, "程序一直没有结束，用完了允许的 CPU 时间，可能是死循环");
        EXPECT_EQ(rows[0].message.find("返回值"), std::string::npos);
        EXPECT_EQ(rows[0].line, 0);
        EXPECT_EQ(rows[0].hint, "检查每个循环：条件会不会变成假、循环变量有没有改变");
    }
    // found keeps its default here: a line by itself is enough to place the row and to switch the
    // hint to one about this line.
    RunFault looping;
    looping.line = 7;
    std::vector<Diagnostic> rows = runRows(explainExit(152, ScriptForm::Posix), looping, true);
    EXPECT_EQ(rows[0].line, 7);
    EXPECT_NE(rows[0].hint.find("这一行"), std::string::npos) << rows[0].hint;
}

// Windows without gdb.exe: the checks' trap (an overflow) and the
// processor's division fault (the checked build leaves division to it) are
// different statuses, told in different words.
TEST(RunRows, OnWindowsAnOverflowAndADivisionByZeroAreToldApart)
{
    std::vector<std::string> flags = checkFlags(ScriptForm::Windows);
    EXPECT_NE(std::find(flags.begin(), flags.end(), "-fno-sanitize=integer-divide-by-zero"), flags.end());
    // true means the report was empty and {} is a fault with nothing found, so the status alone
    // chooses the words. A sentence naming both causes would pass the positive checks, hence the
    // negative ones.
    std::string division = runRows(explainCheckedExit(-1073741676, ScriptForm::Windows, true), {}, true)[0].message;
    std::string overflow = runRows(explainCheckedExit(-1073741795, ScriptForm::Windows, true), {}, true)[0].message;
    EXPECT_NE(division.find("除以 0"), std::string::npos) << division;
    EXPECT_EQ(division.find("溢出"), std::string::npos) << division;
    EXPECT_NE(overflow.find("整数溢出"), std::string::npos) << overflow;
    EXPECT_EQ(overflow.find("除以 0"), std::string::npos) << overflow;
}

// While gdb still looks for values or a line, the row is there and says so.
TEST(RunRows, ARowShownBeforeGdbHasAnsweredSaysItIsBeingAnalysed)
{
    RunFault fault{true, "index", 6, 0, "下标越界", "检查下标"};
    // The fourth argument adds the suffix even though this fault already has its line, 6; with
    // false, below, the same fault gives the bare message.
    EXPECT_EQ(runRows(explainExit(134, ScriptForm::Posix), fault, true, true)[0].message, "下标越界（正在分析…）");
    EXPECT_EQ(runRows(explainExit(152, ScriptForm::Posix), {}, true, true)[0].message,
              "程序一直没有结束，用完了允许的 CPU 时间，可能是死循环（正在分析…）");
    EXPECT_EQ(runRows(explainExit(134, ScriptForm::Posix), fault, true, false)[0].message, "下标越界");
}

// Windows's 3 is an abort only when the checked run's report says why.
TEST(CheckedExit, OnWindowsThreeWithAnEmptyReportIsAPlainReturn)
{
    EXPECT_EQ(explainCheckedExit(3, ScriptForm::Windows, true).kind, ProgramEnd::Kind::NonZeroReturn);
    EXPECT_TRUE(explainCheckedExit(3, ScriptForm::Windows, false).crashed());
    EXPECT_TRUE(explainCheckedExit(-1073741819, ScriptForm::Windows, true).crashed());
    EXPECT_TRUE(explainCheckedExit(134, ScriptForm::Posix, true).crashed());
    EXPECT_EQ(explainCheckedExit(3, ScriptForm::Posix, true).kind, ProgramEnd::Kind::NonZeroReturn);
}

// The limit in seconds is compared in milliseconds, the bound included: with 1 second, 137 after
// 1000 ms is read as 152, after 999 ms it stays 137. A limit of 0 means none and needs its own
// check, as 5000 >= 0 would otherwise turn a plain kill into a time-out. Statuses other than 137
// pass through unchanged.
TEST(CpuLimit, OnlyASigkillAfterTheTimeWasUsedIsTheLimits)
{
    struct LimitCase {
        long long status;
        long long cpuMilliseconds;
        int cpuSeconds;
        long long read;
    };
    for (LimitCase c : {LimitCase{137, 2000, 1, 152},    // ignored SIGXCPU, killed at the hard limit
                        LimitCase{137, 1000, 1, 152},
                        LimitCase{137, 999, 1, 137},     // killed before: memory, or someone else
                        LimitCase{137, 5000, 0, 137},    // no limit
                        LimitCase{139, 5000, 1, 139},
                        LimitCase{152, 1000, 1, 152},
                        LimitCase{0, 5000, 1, 0}}) {
        EXPECT_EQ(statusAfterCpuLimit(c.status, c.cpuMilliseconds, c.cpuSeconds), c.read) << c.status << " " << c.cpuMilliseconds;
    }
}

TEST(RunEndFile, IsReadOnlyWhenItHoldsAStatusAndATime)
{
    std::string path = ::testing::TempDir() + "lanque-test.status";
    for (const char *text : {"", "garbage\n", "139\n"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // readRunEnd opens the file. The third text has a status but no time and is refused too.
        std::ofstream(path) << text;
        EXPECT_FALSE(readRunEnd(path, ScriptForm::Posix)) << text;
    }
    std::ofstream(path) << "-1073741819 2500\r\n";
    std::optional<RunEnd> run = readRunEnd(path, ScriptForm::Windows);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->end.crashed());
    EXPECT_EQ(run->milliseconds, 2500);
    std::filesystem::remove(path);
    EXPECT_FALSE(readRunEnd(path, ScriptForm::Posix));
}

// A checked Windows run that crashed where the checks name no line (their
// trap): the line comes from gdb's stack when gdb.exe ran, else the row
// says there was no gdb; a report's own fault keeps its line.
TEST(CheckedRunRows, OnWindowsTheLineComesFromGdbsStack)
{
    struct Case {
        const char *name;
        const char *report;
        const char *probe;     // nullptr: no gdb.exe, no probe output
        int line;
        const char *hint;
    };
    const Case cases[] = {
        {"trap, gdb gives the frame", "",
         "Thread 1 received signal SIGILL, Illegal instruction.\r\n"
         "#0  0x00007ff7 in main () at C:\\Users\\\xe5\xbc\xa0\xe4\xb8\x89\\Temp\\lanque\\test.cpp:6\r\n",
         6, "检查这一行的数组下标、除数、指针和整数运算"},
        {"trap, no gdb", "", nullptr, 0, "没有找到调试器 gdb，无法指出是哪一行"},
        {"trap, gdb saw no crash", "", "[Inferior 1 (process 42) exited normally]\r\nNo stack.\r\n", 0,
         "检查没有找到出错的具体位置"},
    };
    std::string folder = ::testing::TempDir() + "lanque-checked/";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A values file left by the first case would make the second one look as if gdb had run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        RunPlan plan = makeRunPlan(folder, ScriptForm::Windows, {true, 10});
        std::ofstream(plan.reportPath) << c.report;
        if (c.probe)
            std::ofstream(plan.valuesPath) << c.probe;
        std::vector<Diagnostic> rows =
            runRows(explainExit(-1073741795, ScriptForm::Windows), readRunFault(plan, ScriptForm::Windows), true);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].line, c.line);
        EXPECT_EQ(rows[0].hint, c.hint);
        // The empty report leaves the message to the status; gdb supplies the line, not the
        // wording.
        EXPECT_NE(rows[0].message.find("执行了非法指令"), std::string::npos) << rows[0].message;
    }
    std::filesystem::remove_all(folder);
}

} // namespace

