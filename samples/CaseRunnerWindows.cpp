// Windows form: the program in a Job object of its own, standard input from
// a temporary file, output through a pipe read while it runs.
#include "CaseRunner.h"

#include "RunPlan.h"

#include "WindowsText.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace lanque {

namespace {

using Clock = std::chrono::steady_clock;

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        if (handle && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// One word of a command line as CommandLineToArgvW reads it back.
std::wstring commandLine(const std::vector<std::string> &argv)
{
    return windows::wideFromAnsi(windowsCommandLine(argv));
}

// The editor's environment with the command's variables set over it.
std::wstring environmentBlock(const std::vector<std::pair<std::string, std::string>> &extra)
{
    std::wstring block;
    wchar_t *strings = GetEnvironmentStringsW();
    for (const wchar_t *entry = strings; entry && *entry; entry += wcslen(entry) + 1) {
        std::wstring text(entry);
        bool replaced = std::any_of(extra.begin(), extra.end(), [&text](const auto &pair) {
            std::wstring name = windows::wideFromAnsi(pair.first) + L"=";
            return _wcsnicmp(text.c_str(), name.c_str(), name.size()) == 0;
        });
        if (!replaced)
            block += text + L'\0';
    }
    FreeEnvironmentStringsW(strings);
    for (const auto &[name, value] : extra)
        block += windows::wideFromAnsi(name + "=" + value) + L'\0';
    return block + L'\0';
}

// A temporary file holding the input, inheritable, deleted when closed.
Handle inputFile(const std::string &input)
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"lqi", 0, name))
        return Handle();
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle file(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    DWORD written = 0;
    if (file.get() == INVALID_HANDLE_VALUE ||
        (!input.empty() && !WriteFile(file.get(), input.data(), static_cast<DWORD>(input.size()), &written, nullptr)))
        return Handle();
    SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    return file;
}

// A job whose processes all end when its last handle closes, each with
// the run's processor time and memory limit.
Handle killingJob(const CaseLimits &limits)
{
    Handle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    info.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION | JOB_OBJECT_LIMIT_PROCESS_TIME;
    info.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart =
        processorSeconds(limits) * 10'000'000LL;   // in 100 ns
    if (limits.memoryKb > 0) {
        info.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = static_cast<SIZE_T>(limits.memoryKb) * 1024;
    }
    if (job && !SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &info, sizeof info))
        return Handle();
    return job;
}

// The job's peak, else the process's own peak working set.
std::int64_t peakMemoryKb(HANDLE job, HANDLE process)
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    SIZE_T peak = 0;
    if (QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info, nullptr))
        peak = info.PeakProcessMemoryUsed;
    PROCESS_MEMORY_COUNTERS counters{};
    if (K32GetProcessMemoryInfo(process, &counters, sizeof counters))
        peak = std::max(peak, counters.PeakWorkingSetSize);
    return static_cast<std::int64_t>(peak / 1024);
}

class Watch {
public:
    Watch(HANDLE process, HANDLE output, const CaseLimits &limits)
        : process_(process), output_(output), limits_(limits), start_(Clock::now())
    {
    }

    // Reads output until the program ends or meets a limit.
    CaseRun watch()
    {
        while (run_.end == CaseRun::NotStarted) {
            readAvailable();
            if (run_.end != CaseRun::NotStarted)
                break;
            if (WaitForSingleObject(process_, std::min<DWORD>(remainingMs(), 1)) == WAIT_OBJECT_0)
                return ended();
            if (limits_.stop && *limits_.stop)
                run_.end = CaseRun::Stopped;
            else if (remainingMs() == 0)
                run_.end = CaseRun::TimedOut;
        }
        run_.timeMs = elapsedMs();
        return run_;
    }

    // After the job is gone: what was left in the pipe.
    void drain(CaseRun &run)
    {
        for (int tries = 0; run.end != CaseRun::OutputCapped && tries < 100 && readAvailable(); ++tries) {
        }
        run.output = std::move(run_.output);
        if (run_.end == CaseRun::OutputCapped)
            run.end = CaseRun::OutputCapped;
    }

private:
    int elapsedMs() const
    {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
    }
    DWORD remainingMs() const { return static_cast<DWORD>(std::max(0, limits_.timeMs - elapsedMs())); }

    CaseRun ended()
    {
        run_.timeMs = elapsedMs();
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        run_.end = code >= 0xC0000000u ? CaseRun::Crashed : CaseRun::Exited;
        run_.exitCode = static_cast<int>(code);
        return run_;
    }

    // Reads what is in the pipe now; false when nothing was there.
    bool readAvailable()
    {
        char buffer[65536];
        DWORD available = 0;
        DWORD got = 0;
        if (!PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr) || available == 0 ||
            !ReadFile(output_, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr))
            return false;
        size_t room = limits_.outputBytes - std::min(limits_.outputBytes, run_.output.size());
        run_.output.append(buffer, std::min<size_t>(room, got));
        if (got > room)
            run_.end = CaseRun::OutputCapped;
        return true;
    }

    HANDLE process_;
    HANDLE output_;
    CaseLimits limits_;
    Clock::time_point start_;
    CaseRun run_;
};

CaseRun notStarted(std::string error)
{
    CaseRun run;
    run.error = std::move(error);
    return run;
}

} // namespace

// Limitation: the program inherits every inheritable handle of the editor
// at that moment, so two runs started at once on two threads could keep
// each other's pipes open; the editor runs one case at a time.
CaseRun runCase(const CaseCommand &command, const std::string &input, const CaseLimits &limits)
{
    if (command.argv.empty())
        return notStarted("没有要运行的程序");
    Handle in = inputFile(input);
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle job = killingJob(limits);
    if (!in || !job || !CreatePipe(&readEnd, &writeEnd, &inherit, 1 << 16))
        return notStarted(windows::lastErrorText());
    Handle output(readEnd);
    Handle childOutput(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION info{};
    std::wstring line = commandLine(command.argv);
    std::wstring environment = environmentBlock(command.environment);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                        &startup, &info))
        return notStarted(windows::lastErrorText());
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    childOutput.reset();
    AssignProcessToJobObject(job.get(), info.hProcess);
    Watch watch(info.hProcess, readEnd, limits);
    ResumeThread(info.hThread);
    CaseRun run = watch.watch();
    run.peakMemoryKb = peakMemoryKb(job.get(), info.hProcess);
    TerminateJobObject(job.get(), 1);   // what it left running, or all of it past a limit
    WaitForSingleObject(info.hProcess, 1000);
    watch.drain(run);
    return run;
}

} // namespace lanque
