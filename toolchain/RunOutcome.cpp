/*
 * Turns the files a run leaves behind into what the problem list shows. One step parses the status
 * file, another merges the checks' report with the debugger's output, and the last picks at most
 * one row from those two results. Nothing is kept between calls, so the caller carries each result
 * on to the row step. A missing status or report file gives an empty result, not an error.
 */
#include "RunOutcome.h"

#include "CompileReport.h"
#include "FaultReader.h"
#include "FileRead.h"
#include "ValueProbe.h"

#include <sstream>

namespace lanque {

namespace {

constexpr const char *kTryChecks = "用“编译 → 检查运行”再运行一次，可以找到出错的那一行";
constexpr const char *kNoPlace = "检查没有找到出错的具体位置";
constexpr const char *kNoLine = "（无法指出是哪一行）";
constexpr const char *kNoDebugger = "没有找到调试器 gdb，无法指出是哪一行";
constexpr const char *kLookAtLine = "检查这一行的数组下标、除数、指针和整数运算";
constexpr const char *kEndless = "程序一直没有结束，用完了允许的 CPU 时间，可能是死循环";
constexpr const char *kLoopAtLine = "程序停下时正在运行这一行：检查它所在的循环，条件会不会变成假、循环变量有没有改变";
constexpr const char *kLoopSomewhere = "检查每个循环：条件会不会变成假、循环变量有没有改变";

Diagnostic runtimeRow(int line, int column, std::string message, std::string hint)
{
    Diagnostic row;
    row.line = line;
    row.column = column;
    row.message = std::move(message);
    row.hint = std::move(hint);
    row.atRunTime = true;
    return row;
}

// Windows: the line gdb's stack gives, where the checks could name none;
// without a probe (no gdb.exe) the hint says why there is no line.
void addProbedLine(RunFault &fault, const FileRead &probe, const std::string &sourcePath)
{
    if (fault.line > 0)
        return;
    // Only a missing file brings this hint; one that exists but names no line leaves the hint
    // alone, and so does a fault the checks found.
    if (probe.outcome == FileRead::Missing && !fault.found)
        fault.hint = kNoDebugger;
    fault.line = faultLineOf(probe.bytes, sourcePath);
}

} // namespace

std::optional<RunEnd> readRunEnd(const std::string &statusPath, ScriptForm form, const std::string &checkedReport)
{
    std::istringstream text(readRegularFile(statusPath, 256).bytes);
    long long code = 0;
    RunEnd run;
    // Both numbers must parse: "3 120" is status 3 after 120 ms, but "3" alone counts as no end at
    // all.
    if (!(text >> code >> run.milliseconds))
        return std::nullopt;
    FileRead report = checkedReport.empty() ? FileRead{} : readRegularFile(checkedReport, kMaxLogBytes);
    // A report that cannot be read falls back to the unchecked wording; a readable but empty one
    // still takes the checked path.
    run.end = report.ok() ? explainCheckedExit(code, form, report.bytes.empty()) : explainExit(code, form);
    return run;
}

RunFault readRunFault(const RunPlan &plan, ScriptForm form)
{
    FileRead report = readRegularFile(plan.reportPath, kMaxLogBytes);
    if (!report.ok())
        return {};
    RunFault fault = readFaultReport(report.bytes, plan.sourcePath, readRegularFile(plan.sourcePath, kMaxSourceBytes).bytes);
    FileRead probe = readRegularFile(plan.valuesPath, kMaxReportBytes);
    if (form == ScriptForm::Windows) {
        addProbedLine(fault, probe, plan.sourcePath);
        return fault;
    }
    std::string values = probedValues(probe.bytes);
    // The values belong to the fault's line, so without a line they are left out.
    if (fault.found && fault.line > 0 && !values.empty())
        fault.message += "（当时 " + values + "）";
    if (!fault.found)   // the loop probe's stack, after a stop at the CPU limit
        fault.line = faultLineOf(probe.bytes, plan.sourcePath);
    return fault;
}

std::vector<Diagnostic> runRows(const ProgramEnd &end, const RunFault &fault, bool checked, bool analysing)
{
    std::string busy = analysing ? kAnalysing : "";
    if (fault.found)
        return {runtimeRow(fault.line, fault.column, fault.message + busy,
                           fault.line > 0 ? fault.hint : fault.hint + kNoLine)};
    if (!end.crashed())
        return {};
    // Has to come before the general crash row, which would otherwise take this case and lose the
    // loop hints.
    if (ranOutOfCpuTime(end))
        return {runtimeRow(fault.line, 0, kEndless + busy, fault.line > 0 ? kLoopAtLine : kLoopSomewhere)};
    std::string message = "程序出错结束：" + end.sentence + busy;
    // The first match wins: a known line, then a hint already set (such as no gdb), then whether
    // the checks were on.
    std::string hint = fault.line > 0 ? kLookAtLine : !fault.hint.empty() ? fault.hint : checked ? kNoPlace : kTryChecks;
    return {runtimeRow(fault.line, 0, message, hint)};
}

} // namespace lanque
