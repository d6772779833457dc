/*
 * Compiles one file from the command line and turns the outcome into console rows and an exit
 * code. Each step needs the one before it: the source is read, the compiler found, the folder
 * made, and only then is the compiler run. A failure up to there goes through refuse().
 */
#include "CompileCheck.h"

#include "CompileCommand.h"
#include "CompileReport.h"
#include "CompilerRun.h"
#include "ConsoleOutput.h"
#include "DiagnosticText.h"
#include "FileRead.h"
#include "LaunchSteps.h"
#include "SearchPath.h"

#include <windows.h>

namespace lanque {

namespace {

int refuse(const std::string &reason)
{
    writeToConsole(STD_ERROR_HANDLE, "lanque: " + reason + "\n");
    return 2;
}

} // namespace

int runCompileCheck(const std::string &file)
{
    const CodePage &page = CodePage::system();
    FileRead source = readRegularFile(file, kMaxSourceBytes);
    if (!source.ok())
        return refuse("无法读取 " + page.toUtf8(file) + "：" + page.toUtf8(source.error));
    refreshSearchPath();
    if (findOnSearchPath(kCompilerProgram).empty())
        return refuse(noCompilerReport().front().hint);
    std::string folder, problem;
    if (!launch::privateFolder(folder, problem))
        return refuse(problem);
    CompilerRun run = runCompiler(makeCompileCommand(file, folder + "check.exe"));
    if (!run.started)
        return refuse("无法启动 " + std::string(kCompilerProgram));
    writeToConsole(STD_OUTPUT_HANDLE, consoleRows(diagnoseCompile(run.output, file, source.bytes, page)));
    // Every failing exit code becomes 1, so that 2 stays reserved for refuse(). The rows are
    // printed in both cases, so warnings of a successful build show too.
    return run.exitCode == 0 ? 0 : 1;
}

} // namespace lanque
