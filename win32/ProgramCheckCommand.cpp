/*
 * Supplies the Windows side of a checked build and run: WindowsCheckSteps starts the compiler and
 * the program, and checkProgram is handed these steps. The program keeps the caller's standard
 * input and output, while its standard error goes to the report file named by the plan.
 * runProgramCheck prints the outcome after checkProgram returns.
 */
#include "ProgramCheckCommand.h"

#include "CheckSetting.h"
#include "CompilerRun.h"
#include "ConsoleOutput.h"
#include "DataDir.h"
#include "LaunchSteps.h"
#include "ProgramCheck.h"

#include <windows.h>

namespace lanque {

namespace {

// What Windows says when a job's CPU time runs out; the check stops the
// program with it too.
constexpr DWORD kCpuTimeUsedUp = ERROR_NOT_ENOUGH_QUOTA;

// A child receives only handles marked inheritable. Null and INVALID_HANDLE_VALUE, which stand for
// a missing standard handle, pass through unchanged.
HANDLE inheritable(HANDLE handle)
{
    if (handle && handle != INVALID_HANDLE_VALUE)
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

bool startProcess(const std::string &line, HANDLE in, HANDLE out, HANDLE err, PROCESS_INFORMATION &process)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(in);
    startup.hStdOutput = inheritable(out);
    startup.hStdError = inheritable(err);
    // CreateProcessA takes a non-const command line, hence the copy.
    std::string writable = line;
    return CreateProcessA(nullptr, writable.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process);
}

long long cpuMilliseconds(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return 0;
    auto ticks = [](FILETIME t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // FILETIME counts units of 100 nanoseconds, 10000 to a millisecond: 5000000 kernel and
    // 15000000 user give 2000.
    return (ticks(kernel) + ticks(user)) / 10000;
}

// Waits for the program, stopping it once it has used its CPU seconds.
DWORD waitWithCpuLimit(HANDLE process, int cpuSeconds)
{
    // The CPU time is looked at about every 100 ms, so the program may overrun its limit slightly;
    // time spent waiting for input does not count. TerminateProcess can return before the process
    // is gone, so the loop goes on until the wait succeeds.
    while (WaitForSingleObject(process, 100) == WAIT_TIMEOUT) {
        if (cpuMilliseconds(process) > cpuSeconds * 1000LL)
            TerminateProcess(process, kCpuTimeUsedUp);
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

class WindowsCheckSteps : public CheckSteps {
public:
    bool compile(const CompileCommand &command, std::string &output, bool &built) override
    {
        CompilerRun run = runCompiler(command);
        output = run.output;
        built = run.exitCode == 0;
        // Starting and building are reported apart: a nonzero exit code clears built but not this
        // result.
        return run.started;
    }

    bool run(const CheckPlan &plan, long long &status) override
    {
        HANDLE report = CreateFileA(plan.reportPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (report == INVALID_HANDLE_VALUE)
            return false;
        PROCESS_INFORMATION process{};
        bool started = startProcess(windowsCommandLine({plan.programPath}), GetStdHandle(STD_INPUT_HANDLE),
                                    GetStdHandle(STD_OUTPUT_HANDLE), report, process);
        // The child has its own copy of the handle; this one is closed whether or not the start
        // succeeded.
        CloseHandle(report);
        if (!started)
            return false;
        // Widened from DWORD, so a crash code stays positive: 0xC0000005 becomes 3221225477.
        status = waitWithCpuLimit(process.hProcess, plan.cpuSeconds);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

int runProgramCheck(const std::string &file, const std::string &settingsPath)
{
    std::string folder;
    std::string problem;
    CodePage page = CodePage::system();
    CheckOutcome outcome;
    WindowsCheckSteps steps;
    // Without the private folder nothing is built, and the reason goes to standard error.
    if (launch::privateFolder(folder, problem))
        outcome = checkProgram(file, folder, kNativeForm,
                               checkSecondsFromSettings({settingsPath, userSettingsFile()}, page), steps, page);
    else
        outcome.message = "lanque: " + problem + "\n";
    writeToConsole(STD_OUTPUT_HANDLE, outcome.rows);
    writeToConsole(STD_ERROR_HANDLE, outcome.message);
    return outcome.exitCode;
}

} // namespace lanque
