/*
 * Turns a finished run into a verdict and a row of text. judgeRun first sorts the run by how it
 * ended; only a run that exited with code 0 goes on to have its output compared with the expected
 * text, and that comparison can still turn a pass into a wrong answer. The explanation comes from
 * the end of the run or from the comparison, and verdictRow prints it below the verdict's name,
 * time and memory.
 */
#include "CaseVerdict.h"

#include "JudgeComparison.h"

#include <cstdio>
#include <utility>

namespace lanque {

namespace {

constexpr std::pair<CaseVerdict::Kind, const char *> kNames[] = {
    {CaseVerdict::Accepted, "通过"},       {CaseVerdict::WrongAnswer, "答案错误"},
    {CaseVerdict::TimeLimit, "超时"},      {CaseVerdict::RuntimeError, "运行错误"},
    {CaseVerdict::OutputLimit, "输出太多"}, {CaseVerdict::MemoryLimit, "超出内存"},
    {CaseVerdict::NotRun, "未运行"},
};

// Windows' STATUS_NO_MEMORY, the end of a program refused memory.
constexpr int kNoMemoryStatus = static_cast<int>(0xC0000017u);

bool endedBadly(const CaseRun &run)
{
    return run.end == CaseRun::Crashed || (run.end == CaseRun::Exited && run.exitCode != 0);
}

bool ranOutOfMemory(const CaseRun &run, const CaseLimits &limits)
{
    bool refused = run.output.find("std::bad_alloc") != std::string::npos || run.exitCode == kNoMemoryStatus;
    // A memory limit of 0 means none was set, so nothing counts as out of memory then. The peak
    // test stays in whole numbers: with a limit of 262144 KB, a bad end at 235930 KB counts
    // (2359300 >= 2359296), one at 235929 KB does not.
    return limits.memoryKb > 0 && endedBadly(run) && (refused || run.peakMemoryKb * 10 >= limits.memoryKb * 9);
}

CaseVerdict::Kind endKind(const CaseRun &run, const CaseLimits &limits)
{
    // Asked before the switch, which would otherwise file a refused allocation under RuntimeError.
    // Timeouts and capped output are not bad ends, so they pass on to the switch.
    if (ranOutOfMemory(run, limits))
        return CaseVerdict::MemoryLimit;
    switch (run.end) {
    case CaseRun::TimedOut: return CaseVerdict::TimeLimit;
    case CaseRun::OutputCapped: return CaseVerdict::OutputLimit;
    case CaseRun::NotStarted: return CaseVerdict::NotRun;
    case CaseRun::Stopped: return CaseVerdict::NotRun;
    case CaseRun::Crashed: return CaseVerdict::RuntimeError;
    case CaseRun::Exited: return run.exitCode == 0 ? CaseVerdict::Accepted : CaseVerdict::RuntimeError;
    }
    return CaseVerdict::NotRun;
}

std::string endExplanation(const CaseRun &run, const CaseLimits &limits, const RunFailureExplainer &explainFailure)
{
    switch (endKind(run, limits)) {
    case CaseVerdict::TimeLimit:
        return "运行超过 " + std::to_string(limits.timeMs) + " 毫秒，已结束它：可能是死循环，或在等待更多输入";
    case CaseVerdict::OutputLimit: return "输出太多，可能是死循环";
    case CaseVerdict::MemoryLimit:
        return "用的内存超过了 " + std::to_string(limits.memoryKb / 1024) +
               " MB 的限制：数组或 vector 是否开得太大，或在循环里不停地添加元素？";
    case CaseVerdict::NotRun: return "无法运行程序：" + run.error;
    case CaseVerdict::RuntimeError: return explainFailure(run);
    default: return {};
    }
}

std::string memoryText(std::int64_t kb)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kb) / 1024.0);
    return text;
}

} // namespace

std::string verdictName(CaseVerdict::Kind kind)
{
    for (auto [entry, name] : kNames) {
        if (entry == kind)
            return name;
    }
    return {};
}

CaseVerdict judgeRun(const CaseRun &run, const std::string &expected, const CaseLimits &limits,
                     const RunFailureExplainer &explainFailure)
{
    CaseVerdict verdict;
    verdict.kind = endKind(run, limits);
    verdict.timeMs = run.timeMs;
    verdict.peakMemoryKb = run.peakMemoryKb;
    verdict.output = run.output;
    verdict.explanation = endExplanation(run, limits, explainFailure);
    // Up to here Accepted means no more than exit code 0; any other kind is final and its output
    // is not compared.
    if (verdict.kind != CaseVerdict::Accepted)
        return verdict;
    JudgeComparison comparison = compareAsJudge(expected, run.output);
    // Replaces the empty text endExplanation gave for Accepted, so a pass can still carry a note.
    verdict.explanation = comparison.note;
    if (!comparison.passed()) {
        verdict.kind = CaseVerdict::WrongAnswer;
        verdict.difference = explainFirstDifference(expected, run.output);
        verdict.explanation = verdict.difference.sentence;
    }
    return verdict;
}

std::string verdictRow(int number, const CaseVerdict &verdict)
{
    std::string row = "样例 " + std::to_string(number) + "：" + verdictName(verdict.kind);
    if (verdict.kind != CaseVerdict::NotRun)
        row += "  " + std::to_string(verdict.timeMs) + " 毫秒  " + memoryText(verdict.peakMemoryKb);
    row += "\n";
    if (!verdict.explanation.empty())
        row += "  " + verdict.explanation + "\n";
    return row;
}

} // namespace lanque
