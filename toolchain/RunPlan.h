#pragma once

#include "CheckOptions.h"
#include "ScriptForm.h"

#include <string>
#include <vector>

namespace lanque {

// Everything compile-and-run will do, as plain data: the four paths, the
// exact text of both scripts and the commands that run them. Paths are bytes
// as the file system takes them; script texts are in the same encoding.
struct RunPlan {
    std::string directory;          // ends in the separator
    std::string sourcePath;         // test.cpp
    std::string programPath;        // test.exe / test
    std::string compileScriptPath;  // test.bat / test.sh
    std::string runScriptPath;      // run.bat / run.sh
    std::string logPath;            // test.log: what g++ printed, also shown in the console
    std::string statusPath;         // test.status: how the program ended (see readProgramEnd)
    std::string reportPath;         // test.report: a checked program's standard error, the checks' report
    std::string inputPath;          // test.input: Posix, what a checked program read, for the value probe
    std::string valuesPath;         // test.values: what the value probe printed
    bool checked = false;           // 检查运行: built and run with the run-time checks
    std::string compileScript;
    std::string runScript;
    std::vector<std::string> compileCommand;   // argv that runs the compile script
    std::vector<std::string> runCommand;       // argv that runs the run script
};

// How compile-and-run builds and runs the program: 检查运行 adds the
// run-time checks (CheckOptions) and a limit of CPU seconds.
struct RunChecks {
    bool on = false;
    int cpuSeconds = kCheckCpuSeconds;
};

// The console title both scripts set.
inline constexpr const char *kConsoleTitle = "lanque";

// Windows: batch scripts with CR LF; compile with `cd /d` into the folder and
// the program named by its full path (see CompileCommand), g++'s output
// going to the log and then shown, then a 4-second pause; run the program by
// its full path, say in Chinese how it ended (its exit code) or that there
// is no program because the compile failed, then a 9-second pause. Every
// path is quoted; the Chinese lines are in the system's code page.
// Posix: sh scripts doing the same steps, with the terminal title escape,
// and the run time after the exit code.
// Checked: the compile adds the check flags; the program runs with the
// checks' variables, its standard error into the report (a crash the checks
// explain says so on the end line, pointing to the problem list). Posix
// also holds it to the CPU seconds and records its standard input as it
// passes (tee through a FIFO, ended with the program, so nothing waits for
// a key) for the value probe.
// Limitation: in a checked run what the program writes to its standard
// error goes into the report, not to the console; on Windows the run
// script sets no CPU limit (cmd has none).
RunPlan makeRunPlan(const std::string &directory, ScriptForm form, const RunChecks &checks = {});

// Quoting for each script language: the word stays one argument, whatever
// blanks, quotes or other signs it holds.
std::string quoteForSh(const std::string &word);
std::string quoteForBatch(const std::string &word);
// A command line for CreateProcess: each word stays one argument as the C
// runtime splits the line again (blanks, quotes and the backslashes before
// them); plain words go as they are.
std::string windowsCommandLine(const std::vector<std::string> &argv);

} // namespace lanque
