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

// In the child: its own process group, the streams, then the program.
[[noreturn]] void execChild(int input, int output, int report, std::vector<char *> &argv, std::vector<char *> &env)
{
    setpgid(0, 0);
    dup2(input, 0);
    dup2(output, 1);
    dup2(output, 2);
    signal(SIGPIPE, SIG_DFL);
    execvpe(argv[0], argv.data(), env.data());
    int error = errno;
    ssize_t ignored = write(report, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// Watches one started program: its output, its end and the limits.
class Watch {
public:
    Watch(pid_t pid, int output, const CaseLimits &limits, Clock::time_point start)
        : pid_(pid), output_(output), limits_(limits), start_(start),
          pidfd_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)))
    {
    }
    ~Watch()
    {
        if (pidfd_ >= 0)
            close(pidfd_);
    }

    CaseRun finish()
    {
        while (run_.end == CaseRun::NotStarted && !exited())
            waitOnce();
        kill(-pid_, SIGKILL);   // what it left running, or all of it past a limit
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
        if (output_ >= 0)
            close(output_);
        if (run_.end == CaseRun::NotStarted)
            setEnd(status);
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
        run_.end = WIFEXITED(status) ? CaseRun::Exited : CaseRun::Crashed;
        run_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
    }

    pid_t pid_;
    int output_;
    CaseLimits limits_;
    Clock::time_point start_;
    int pidfd_;
    bool ended_ = false;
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
    std::vector<std::string> words = command.argv;
    std::vector<std::string> environment = environmentWith(command.environment);
    std::vector<char *> argv = pointers(words);
    std::vector<char *> env = pointers(environment);
    int in = inputFile(input);
    int out[2];
    int report[2];
    if (in < 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0)
        return notStarted(std::strerror(errno));
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0)
        execChild(in, out[1], report[1], argv, env);
    setpgid(pid, pid);
    close(in);
    close(out[1]);
    close(report[1]);
    int error = pid < 0 ? errno : execError(report[0]);
    if (pid < 0 || error) {
        close(out[0]);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        return notStarted(std::strerror(error));
    }
    return Watch(pid, out[0], limits, start).finish();
}

} // namespace lanque
