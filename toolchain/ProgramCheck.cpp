#include "ProgramCheck.h"

#include "CheckOptions.h"
#include "CompileReport.h"
#include "DiagnosticText.h"
#include "FaultReader.h"
#include "FileRead.h"
#include "LaunchSteps.h"
#include "RunOutcome.h"

#include <chrono>

namespace lanque {

namespace {

CheckOutcome refused(const std::string &reason)
{
    return {2, "", "lanque: " + reason + "\n"};
}

// The rows of the report the program left, under the status it ended with.
// The message is the end line, and after a clean run what the checks
// cannot see. A fault the checks found makes the exit code 1 even when the
// checks let the program go on.
CheckOutcome afterRun(const CheckPlan &plan, const std::string &sourcePath, const std::string &source, RunEnd run,
                      ScriptForm form)
{
    std::string report = readRegularFile(plan.reportPath, kMaxLogBytes).bytes;
    run.end = explainCheckedExit(run.end.code, form, report.empty());
    RunFault fault = readFaultReport(report, sourcePath, source);
    std::vector<Diagnostic> rows = runRows(run.end, fault, true);
    // The checks end the program with an abort of their own: the row says why.
    std::string end = fault.found ? kCrashedPrefix + secondsText(run.milliseconds) + " 秒"
                                  : endLine(run.end, run.milliseconds);
    CheckOutcome outcome{rows.empty() && run.end.code == 0 ? 0 : 1, consoleRows(rows), end + "\n"};
    if (rows.empty())
        outcome.message += std::string(kCheckBlindSpots) + "\n";
    return outcome;
}

// Runs the program, timing it.
bool timedRun(const CheckPlan &plan, CheckSteps &steps, ScriptForm form, RunEnd &run)
{
    auto start = std::chrono::steady_clock::now();
    long long status = 0;
    if (!steps.run(plan, status))
        return false;
    auto elapsed = std::chrono::steady_clock::now() - start;
    run.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    run.end = explainExit(status, form);
    return true;
}

} // namespace

CheckPlan makeCheckPlan(const std::string &sourcePath, const std::string &folder, ScriptForm form, int cpuSeconds)
{
    CheckPlan plan;
    plan.programPath = folder + (form == ScriptForm::Windows ? "check.exe" : "check");
    plan.reportPath = folder + "check.report";
    plan.compile = makeCheckedCompileCommand(sourcePath, plan.programPath, form);
    plan.environment = checkEnvironment(form);
    plan.cpuSeconds = cpuSeconds;
    return plan;
}

CheckOutcome checkProgram(const std::string &sourcePath, const std::string &folder, ScriptForm form,
                          int cpuSeconds, CheckSteps &steps, const CodePage &page)
{
    FileRead source = readRegularFile(sourcePath, kMaxSourceBytes);
    if (!source.ok())
        return refused("无法读取 " + page.toUtf8(sourcePath) + "：" + page.toUtf8(source.error));
    CheckPlan plan = makeCheckPlan(sourcePath, folder, form, cpuSeconds);
    std::string problem;   // nothing left from an earlier check may be run or read
    if (!launch::removeOld(plan.programPath, problem) || !launch::removeOld(plan.reportPath, problem))
        return refused(problem);
    std::string output;
    bool built = false;
    if (!steps.compile(plan.compile, output, built))
        return refused("找不到编译器 g++：请先用“关于 → 安装环境”安装");
    std::string compileRows = consoleRows(diagnoseCompile(output, sourcePath, source.bytes, page));
    if (!built)
        return {2, compileRows, "lanque: 编译没有成功，没有可以检查的程序\n"};
    RunEnd run;
    if (!timedRun(plan, steps, form, run))
        return refused("无法运行编译出的程序");
    CheckOutcome outcome = afterRun(plan, sourcePath, source.bytes, run, form);
    outcome.rows = compileRows + outcome.rows;
    return outcome;
}

} // namespace lanque
