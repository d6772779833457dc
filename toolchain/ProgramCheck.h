#pragma once

#include "CodePage.h"
#include "CompileCommand.h"
#include "ScriptForm.h"

#include <string>
#include <utility>
#include <vector>

namespace lanque {

// Everything one checked run does, as plain data: the compile with the
// run-time checks, the program, where its report goes and what it runs
// with. Paths are bytes as the file system takes them.
struct CheckPlan {
    CompileCommand compile;
    std::string programPath;
    std::string reportPath;       // the program's standard error: the checks' report
    std::vector<std::pair<std::string, std::string>> environment;
    int cpuSeconds = 0;
};

// folder: a private folder, ending in the separator.
CheckPlan makeCheckPlan(const std::string &sourcePath, const std::string &folder, ScriptForm form, int cpuSeconds);

// What a checked run needs from the system; each front end has one.
class CheckSteps {
public:
    virtual ~CheckSteps() = default;
    // Runs g++ to its end; false when it could not be started. output: what
    // it printed (both streams); built: it ended with 0.
    virtual bool compile(const CompileCommand &command, std::string &output, bool &built) = 0;
    // Runs the program with the caller's standard input and output, its
    // standard error into the report file, the plan's variables and CPU
    // limit; the status as the run script would see it (Posix: 128 + signal).
    // False when it could not be started.
    virtual bool run(const CheckPlan &plan, long long &status) = 0;
};

// What `--check` prints and returns.
struct CheckOutcome {
    int exitCode = 2;        // 0 ended normally with 0; 1 did not; 2 not read or not built
    std::string rows;        // stdout: LINE:COL: 运行错误: … and the hints
    std::string message;     // stderr: the end line, or why there was no run (UTF-8 lines)
};

// `lanque --check FILE`: builds FILE with the checks into the folder, runs
// it and reads what the checks reported.
CheckOutcome checkProgram(const std::string &sourcePath, const std::string &folder, ScriptForm form,
                          int cpuSeconds, CheckSteps &steps, const CodePage &page);

} // namespace lanque
