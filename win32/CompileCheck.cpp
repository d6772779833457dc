#include "CompileCheck.h"

#include "CompileCommand.h"
#include "CompileReport.h"
#include "ConsoleOutput.h"
#include "DiagnosticText.h"
#include "FileRead.h"
#include "LaunchSteps.h"
#include "RunPlan.h"
#include "SearchPath.h"
#include "WindowsText.h"

namespace lanque {

namespace {

int refuse(const std::string &reason)
{
    writeToConsole(STD_ERROR_HANDLE, "lanque: " + reason + "\n");
    return 2;
}

// cmd runs g++ with its output in the log; the variables are this
// process's own, which the one-shot check may change. -1: not started.
int compile(const CompileCommand &command, const std::string &logPath)
{
    for (const auto &[name, value] : command.environment)
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    std::string line;
    for (const std::string &word : command.argv)
        line += quoteForBatch(word) + " ";
    std::wstring commandLine = L"cmd.exe /d /c \"" + windows::wideFromAnsi(line + "> " + quoteForBatch(logPath)) +
                               L" 2>&1\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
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
    std::string logPath = folder + "check.log";
    int code = compile(makeCompileCommand(file, folder + "check.exe"), logPath);
    if (code < 0)
        return refuse("无法启动 cmd.exe");
    std::string log = readRegularFile(logPath, kMaxLogBytes).bytes;
    writeToConsole(STD_OUTPUT_HANDLE, consoleRows(diagnoseCompile(log, file, source.bytes, page)));
    return code == 0 ? 0 : 1;
}

} // namespace lanque
