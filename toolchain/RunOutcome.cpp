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

} // namespace

std::optional<RunEnd> readRunEnd(const std::string &statusPath, ScriptForm form)
{
    std::istringstream text(readRegularFile(statusPath, 256).bytes);
    long long code = 0;
    RunEnd run;
    if (!(text >> code >> run.milliseconds))
        return std::nullopt;
    run.end = explainExit(code, form);
    return run;
}

RunFault readRunFault(const RunPlan &plan)
{
    FileRead report = readRegularFile(plan.reportPath, kMaxLogBytes);
    if (!report.ok())
        return {};
    RunFault fault = readFaultReport(report.bytes, plan.sourcePath);
    std::string values = probedValues(readRegularFile(plan.valuesPath, kMaxReportBytes).bytes);
    if (fault.found && fault.line > 0 && !values.empty())
        fault.message += "（当时 " + values + "）";
    return fault;
}

std::vector<Diagnostic> runRows(const ProgramEnd &end, const RunFault &fault, bool checked)
{
    if (fault.found)
        return {runtimeRow(fault.line, fault.column, fault.message, fault.line > 0 ? fault.hint : fault.hint + kNoLine)};
    if (!end.crashed())
        return {};
    std::string message = "程序出错结束（返回值 " + std::to_string(end.code) + "）：" + end.sentence;
    return {runtimeRow(0, 0, message, checked ? kNoPlace : kTryChecks)};
}

} // namespace lanque
