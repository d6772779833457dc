#pragma once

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
    std::string compileScript;
    std::string runScript;
    std::vector<std::string> compileCommand;   // argv that runs the compile script
    std::vector<std::string> runCommand;       // argv that runs the run script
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
RunPlan makeRunPlan(const std::string &directory, ScriptForm form);

// Quoting for each script language: the word stays one argument, whatever
// blanks, quotes or other signs it holds.
std::string quoteForSh(const std::string &word);
std::string quoteForBatch(const std::string &word);
// A command line for CreateProcess: each word stays one argument as the C
// runtime splits the line again (blanks, quotes and the backslashes before
// them); plain words go as they are.
std::string windowsCommandLine(const std::vector<std::string> &argv);

} // namespace lanque
