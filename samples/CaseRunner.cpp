#include "CaseRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char **environ;

namespace lanque {

namespace {

using Clock = std::chrono::steady_clock;

// The words as exec wants them; the strings must outlive the result.
std::vector<char *> pointers(std::vector<std::string> &words)
{
    std::vector<char *> result;
    for (std::string &word : words)
        result.push_back(word.data());
    result.push_back(nullptr);
    return result;
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>> &extra)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        std::string_view text(*entry);
        bool replaced = false;
        for (const auto &[name, value] : extra)
            replaced = replaced || (text.starts_with(name) && text.size() > name.size() && text[name.size()] == '=');
        if (!replaced)
            entries.emplace_back(text);
    }
    for (const auto &[name, value] : extra)
        entries.push_back(name + "=" + value);
    return entries;
}

// An unnamed file holding the input, read from its start.
int inputFile(const std::string &input)
{
    FILE *file = std::tmpfile();
    if (!file)
        return -1;
    int fd = dup(fileno(file));
    std::fclose(file);
    for (size_t done = 0; fd >= 0 && done < input.size();) {
        ssize_t wrote = write(fd, input.data() + done, input.size() - done);
        if (wrote <= 0)
            return close(fd), -1;
        done += static_cast<size_t>(wrote);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// Where lanque-case is: beside the running program, in the installed
// libexec folder, or where this build made it. Empty when none is there.
std::string launcherPath()
{
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
    folder.erase(folder.find_last_of('/') + 1);
    for (std::string candidate : {folder + "lanque-case", folder + "../" LANQUE_LIBEXEC_DIR "/lanque/lanque-case",
                                  std::string(LANQUE_CASE_LAUNCHER_BUILT)}) {
        if (candidate.size() > 1 && candidate[0] == '/' && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// The words to exec: the launcher with the limits before the program's,
// or (no launcher found) the program's alone.
std::vector<std::string> launchWords(const CaseCommand &command, const CaseLimits &limits, const std::string &launcher)
{
    if (launcher.empty())
        return command.argv;
    std::vector<std::string> words = {launcher, std::to_string(processorSeconds(limits)), std::to_string(limits.memoryKb)};
    words.insert(words.end(), command.argv.begin(), command.argv.end());
    return words;
}

// Without the launcher the limits are set here, before exec.
// Limitation: then a child that leaves the process group outlives the run
// until its processor time is used up, and the peak memory counts what the
// editor had when it forked.
void setOwnLimits(const CaseLimits &limits)
{
    rlimit cpu{static_cast<rlim_t>(processorSeconds(limits)), static_cast<rlim_t>(processorSeconds(limits) + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    rlimit memory{static_cast<rlim_t>(limits.memoryKb) * 1024, static_cast<rlim_t>(limits.memoryKb) * 1024};
    if (limits.memoryKb > 0)
        setrlimit(RLIMIT_AS, &memory);
}

// The streams of one run: input file, output pipe's write end, the pipe
// an exec failure is told through, and the launcher's report (-1: none).
struct ChildStreams {
    int input, output, failure, report;
};

// In the child: its own process group, the streams (the launcher's report
// on 3), then the program or its launcher.
[[noreturn]] void execChild(ChildStreams streams, const CaseLimits &limits, std::vector<char *> &argv,
                            std::vector<char *> &env)
{
    setpgid(0, 0);
    int failure = fcntl(streams.failure, F_DUPFD_CLOEXEC, 10);
    dup2(streams.input, 0);
    dup2(streams.output, 1);
    dup2(streams.output, 2);
    if (streams.report >= 0 && dup2(streams.report, 3) == 3)
        fcntl(3, F_SETFD, 0);
    else
        setOwnLimits(limits);
    signal(SIGPIPE, SIG_DFL);
    execvpe(argv[0], argv.data(), env.data());
    int error = errno;
    ssize_t ignored = write(failure, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// Watches one started program: its output, its end and the limits.
// `report` is the launcher's report pipe, -1 when the program was started
// without the launcher.
class Watch {
public:
    Watch(pid_t pid, int output, int report, const CaseLimits &limits, Clock::time_point start)
        : pid_(pid), output_(output), report_(report), limits_(limits), start_(start),
          pidfd_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)))
    {
    }
    ~Watch()
    {
        for (int fd : {pidfd_, report_, output_})
            if (fd >= 0)
                close(fd);
    }

    CaseRun finish()
    {
        while (run_.end == CaseRun::NotStarted && !exited())
            waitOnce();
        endAll();
        reap();
        return run_;
    }

private:
    int remainingMs() const
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start_ + std::chrono::milliseconds(limits_.timeMs) - Clock::now());
        return std::max<int>(0, static_cast<int>(left.count()) + 1);
    }

    bool exited()
    {
        if (ended_ || pidfd_ >= 0)
            return ended_;   // the pidfd's readiness says so
        siginfo_t info{};
        return waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
    }

    // Ends what is left: the launcher ends every descendant itself, on its
    // own once the program has ended or when told to stop (a limit met); it
    // is given 2 s for that. Without it, the process group goes.
    void endAll()
    {
        if (report_ >= 0 && !exited()) {
            kill(pid_, SIGTERM);
            awaitEnd(2000);
        }
        kill(-pid_, SIGKILL);
    }

    void awaitEnd(int ms)
    {
        pollfd fd{pidfd_, POLLIN, 0};
        if (pidfd_ >= 0) {
            ended_ = poll(&fd, 1, ms) > 0;
            return;
        }
        for (int waited = 0; !exited() && waited < ms; waited += 2)
            usleep(2000);
    }

    // Reads output or notes the end, whichever comes first; without a
    // pidfd (an old kernel) it looks again every 2 ms.
    void waitOnce()
    {
        std::vector<pollfd> fds;
        if (output_ >= 0)
            fds.push_back({output_, POLLIN, 0});
        if (pidfd_ >= 0)
            fds.push_back({pidfd_, POLLIN, 0});
        int waitMs = pidfd_ >= 0 ? remainingMs() : std::min(remainingMs(), 2);
        poll(fds.data(), fds.size(), limits_.stop ? std::min(waitMs, kStopSeenMs) : waitMs);
        for (const pollfd &fd : fds) {
            if (fd.revents && fd.fd == pidfd_)
                ended_ = true;
            else if (fd.revents && fd.fd == output_)
                readOutput();
        }
        if (run_.end == CaseRun::NotStarted && limits_.stop && *limits_.stop)
            run_.end = CaseRun::Stopped;
        if (run_.end == CaseRun::NotStarted && remainingMs() == 0)
            run_.end = CaseRun::TimedOut;
    }

    void readOutput()
    {
        char buffer[65536];
        ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            close(output_);
            output_ = -1;
            return;
        }
        size_t room = limits_.outputBytes - std::min(limits_.outputBytes, run_.output.size());
        run_.output.append(buffer, std::min(room, static_cast<size_t>(got)));
        if (static_cast<size_t>(got) > room)
            run_.end = CaseRun::OutputCapped;
    }

    // Its status and peak memory, then what it printed before its end.
    void reap()
    {
        int status = 0;
        rusage usage{};
        while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        run_.timeMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
        run_.peakMemoryKb = usage.ru_maxrss;
        while (output_ >= 0 && run_.end != CaseRun::OutputCapped && run_.end != CaseRun::Stopped && remainingMs() > 0 &&
               drainOnce()) {
        }
        if (report_ >= 0)
            readReport(status);
        if (run_.end == CaseRun::NotStarted)
            setEnd(status);
    }

    // The launcher's line: the program's status and its own peak memory,
    // or why it could not start it.
    void readReport(int &status)
    {
        char line[128] = {};
        ssize_t got = read(report_, line, sizeof line - 1);
        int code = 0;
        long long peak = 0;
        if (got > 0 && std::sscanf(line, "ran %d %lld", &code, &peak) == 2) {
            status = code;
            run_.peakMemoryKb = peak;
        } else if (got > 0 && std::sscanf(line, "failed %d", &code) == 1 && run_.end == CaseRun::NotStarted) {
            run_.error = std::strerror(code);
            run_.end = CaseRun::NotStarted;
            failed_ = true;
        }
    }

    bool drainOnce()
    {
        pollfd fd{output_, POLLIN, 0};
        if (poll(&fd, 1, remainingMs()) <= 0)
            return false;
        readOutput();
        return output_ >= 0;
    }

    void setEnd(int status)
    {
        if (failed_)
            return;
        run_.end = WIFEXITED(status) ? CaseRun::Exited : CaseRun::Crashed;
        run_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
    }

    pid_t pid_;
    int output_;
    int report_;
    CaseLimits limits_;
    Clock::time_point start_;
    int pidfd_;
    bool ended_ = false;
    bool failed_ = false;
    CaseRun run_;
};

CaseRun notStarted(std::string error)
{
    CaseRun run;
    run.error = std::move(error);
    return run;
}

// Waits for exec: the errno the child reports when it could not start.
int execError(int report)
{
    int error = 0;
    ssize_t got;
    while ((got = read(report, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report);
    return got == sizeof error ? error : 0;
}

} // namespace

CaseRun runCase(const CaseCommand &command, const std::string &input, const CaseLimits &limits)
{
    if (command.argv.empty())
        return notStarted("没有要运行的程序");
    static const std::string launcher = launcherPath();
    std::vector<std::string> words = launchWords(command, limits, launcher);
    std::vector<std::string> environment = environmentWith(command.environment);
    std::vector<char *> argv = pointers(words);
    std::vector<char *> env = pointers(environment);
    int in = inputFile(input);
    int out[2];
    int failure[2];
    int report[2] = {-1, -1};
    if (in < 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(failure, O_CLOEXEC) != 0 ||
        (!launcher.empty() && pipe2(report, O_CLOEXEC) != 0))
        return notStarted(std::strerror(errno));
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0)
        execChild({in, out[1], failure[1], report[1]}, limits, argv, env);
    setpgid(pid, pid);
    for (int fd : {in, out[1], failure[1], report[1]})
        if (fd >= 0)
            close(fd);
    int error = pid < 0 ? errno : execError(failure[0]);
    if (pid < 0 || error) {
        for (int fd : {out[0], report[0]})
            if (fd >= 0)
                close(fd);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        return notStarted(std::strerror(error));
    }
    return Watch(pid, out[0], report[0], limits, start).finish();
}

} // namespace lanque
