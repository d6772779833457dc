/*
 * Runs a command as a Windows process in a job object, with temporary files as its input and
 * output. start() writes the input, opens both files as inheritable handles and launches the
 * process; poll() checks output size and deadline, and collects the result once the process has
 * ended. A Run owns the handles and files, so dropping it, in stop(), after a result or on a
 * failed start, ends the process and cleans up.
 */
#include "CheckProcess.h"

#include "PrivateDir.h"
#include "RunPlan.h"

#include <windows.h>

#include <atomic>
#include <chrono>

namespace lanque {

// A started program in its job, with its input and output files in the
// private temporary folder, removed when the run is forgotten.
struct CheckProcess::Run {
    HANDLE process = nullptr;
    HANDLE job = nullptr;
    HANDLE output = nullptr;
    std::string inputPath;
    std::string outputPath;
    std::chrono::steady_clock::time_point deadline;

    ~Run()
    {
        // The job goes first because it also holds what the process has started. The files are
        // deleted last, after a wait of up to 5 seconds for the process to let go of them.
        if (job)
            TerminateJobObject(job, 1);
        if (process) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
        for (HANDLE handle : {job, output})
            if (handle)
                CloseHandle(handle);
        DeleteFileA(inputPath.c_str());
        DeleteFileA(outputPath.c_str());
    }
};

namespace {

HANDLE openShared(const std::string &path, DWORD access, DWORD disposition)
{
    // The child can use these handles as its standard streams only if they are inheritable. The
    // sharing flags let readOutput() open the output file while the writing handle is still open.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       disposition, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

bool writeInput(const std::string &path, const std::string &bytes)
{
    HANDLE file = openShared(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Empty input skips WriteFile, but the file has been created, so the program finds an end of
    // file at once.
    bool ok = bytes.empty() || (WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                                written == bytes.size());
    CloseHandle(file);
    return ok;
}

// A job that holds everything the program starts to the memory limit and
// ends it all when closed.
HANDLE limitingJob(const CheckCommand &command)
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // The memory limit is for the job as a whole, not for each process.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_JOB_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    limits.JobMemoryLimit = SIZE_T(command.memoryLimitBytes);
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

bool launch(const CheckCommand &command, HANDLE input, HANDLE output, HANDLE &process, HANDLE job)
{
    // CreateProcessA gets no environment block below, so the child copies this process's
    // environment; the variables must be set here before it starts.
    for (const auto &[name, value] : command.environment)
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION started{};
    std::string line = windowsCommandLine(command.argv);
    // Started suspended, so that it is in the job before it runs any code and the processes it
    // starts belong to the job too.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &started))
        return false;
    if (job)
        AssignProcessToJobObject(job, started.hProcess);
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    // The process handle passes to the caller's Run, which closes it.
    process = started.hProcess;
    return true;
}

std::string readOutput(const std::string &path)
{
    HANDLE file = openShared(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text(CheckProcess::kOutputCap, '\0');
    DWORD got = 0, total = 0;
    // A read may give fewer bytes than asked for; the loop ends at the cap, on an error or at the
    // end of the file, where got is 0.
    while (total < text.size() && ReadFile(file, text.data() + total, DWORD(text.size() - total), &got, nullptr) &&
           got > 0)
        total += got;
    CloseHandle(file);
    text.resize(total);
    return text;
}

} // namespace

CheckProcess::CheckProcess() = default;
CheckProcess::~CheckProcess() = default;

bool CheckProcess::start(const CheckCommand &command)
{
    stop();
    PrivateDir folder = privateTempDir();
    if (!folder.ok()) {
        error_ = folder.error;
        return false;
    }
    static std::atomic<unsigned> count{0};
    // The process id keeps two running editors apart and the counter two runs in one, as in
    // check-1234-1.in and check-1234-2.in.
    std::string stem = folder.path + "check-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    auto run = std::make_unique<Run>();
    run->inputPath = stem + ".in";
    run->outputPath = stem + ".out";
    run->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(command.timeLimitSeconds);
    HANDLE input = INVALID_HANDLE_VALUE;
    if (writeInput(run->inputPath, command.input))
        input = openShared(run->inputPath, GENERIC_READ, OPEN_EXISTING);
    HANDLE output = openShared(run->outputPath, GENERIC_WRITE, CREATE_ALWAYS);
    // A failed open gives INVALID_HANDLE_VALUE, which is not null; it is turned into null because
    // ~Run() closes whatever is not null.
    run->output = output == INVALID_HANDLE_VALUE ? nullptr : output;
    run->job = limitingJob(command);
    bool started = input != INVALID_HANDLE_VALUE && run->output &&
                   launch(command, input, output, run->process, run->job);
    // The child has its own copy of the input handle by now. The output handle stays open, as
    // poll() asks it for the file size.
    if (input != INVALID_HANDLE_VALUE)
        CloseHandle(input);
    if (!started) {
        error_ = "cannot start " + command.argv.front();
        return false;
    }
    run_ = std::move(run);
    return true;
}

bool CheckProcess::running() const
{
    return run_ != nullptr;
}

std::optional<CheckOutput> CheckProcess::poll()
{
    if (!run_)
        return std::nullopt;
    LARGE_INTEGER printed{};
    bool tooMuch = GetFileSizeEx(run_->output, &printed) && printed.QuadPart > LONGLONG(kOutputCap);
    // Termination may not be complete when this returns; in that case a later poll() finds the
    // process ended.
    if (tooMuch || std::chrono::steady_clock::now() > run_->deadline)
        TerminateProcess(run_->process, DWORD(-1));
    if (WaitForSingleObject(run_->process, 0) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 1;
    GetExitCodeProcess(run_->process, &code);
    // The code given to TerminateProcess above comes back as status -1. The output is read before
    // reset() deletes its file.
    CheckOutput ended{code == DWORD(-1) ? -1 : int(code), readOutput(run_->outputPath)};
    run_.reset();
    return ended;
}

void CheckProcess::stop()
{
    run_.reset();
}

} // namespace lanque
