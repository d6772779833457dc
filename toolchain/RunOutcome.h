#pragma once

#include "Diagnostic.h"
#include "ExitStatus.h"
#include "RunFault.h"
#include "RunPlan.h"

#include <optional>
#include <string>
#include <vector>

namespace lanque {

// How the program of a run ended, as its run script wrote it in the status
// file: "STATUS MILLISECONDS".
struct RunEnd {
    ProgramEnd end;
    long long milliseconds = 0;
};

// Nothing when the file is missing or does not hold a status (the program
// has not ended, or its console was closed before it did).
// checkedReport: a checked run's report (explainCheckedExit); empty: not checked.
std::optional<RunEnd> readRunEnd(const std::string &statusPath, ScriptForm form,
                                 const std::string &checkedReport = {});

// What the checks of a checked run found, from the report the run left
// beside its source, with what the probe left in test.values: Posix, the
// values of the line's variables added to the message; Windows, the line
// from gdb's stack where the checks gave none (a fault not found but with
// a line places the crash). Nothing when the run was not checked (no report).
RunFault readRunFault(const RunPlan &plan, ScriptForm form);

// The problem list's rows about a run (marked 运行错误): the fault the
// checks found, at its line when they could name it; else, for a crash, the
// cause of the end line, at fault.line when gdb gave one (for a program
// stopped at its CPU limit, the line it was looping on). A program that
// ended by itself gets no row, whatever it returned. `checked`: built with
// the run-time checks; `analysing`: gdb is still looking for the values or
// the line, and the row says so.
std::vector<Diagnostic> runRows(const ProgramEnd &end, const RunFault &fault, bool checked, bool analysing = false);

// What a row says while gdb is still at work on it.
inline constexpr const char *kAnalysing = "（正在分析…）";

// What the run-time checks cannot see, said once after a clean check.
inline constexpr const char *kCheckBlindSpots =
    "检查运行查不出的错误：变量没有赋初值就使用、算法或逻辑错误（算错了但没有越界）；"
    "也只能发现这一次运行真正走到的代码里的错误";

} // namespace lanque
