/*
 * Runs a command through /bin/sh with in-memory files as its input and output. start() fills the
 * input and spawns the shell as leader of a new process group, and poll() looks, without waiting,
 * whether it has ended and then hands over the output. stop() kills the group and leaves the
 * process id in stopped_, to be collected by a later start(), poll() or the destructor.
 */
#include "CheckProcess.h"

#include "RunPlan.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace lanque {

// A started program with its input and output files (anonymous, in memory).
struct CheckProcess::Run {
    // Above 0 only while the process is still to be collected by this Run. poll() and stop() set
    // it to -1 first, so that the destructor neither kills nor waits for it.
    pid_t pid = -1;
    int input = -1;
    int output = -1;

    ~Run()
    {
        if (pid > 0) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int fd : {input, output})
            if (fd >= 0)
                ::close(fd);
    }
};

namespace {

bool writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    // The child's descriptor shares this file offset; without going back to 0 it would start at
    // the end and read nothing.
    return lseek(fd, 0, SEEK_SET) == 0;
}

// sh -c 'ulimit …; VARIABLES exec "$@"' sh ARGV…
std::vector<std::string> shellWords(const CheckCommand &command)
{
    // ulimit -v counts in KiB, so 536870912 bytes become 524288.
    std::string script = "ulimit -t " + std::to_string(command.timeLimitSeconds) + "; ulimit -v " +
                         std::to_string(command.memoryLimitBytes / 1024) + "; ";
    for (const auto &[name, value] : command.environment)
        script += name + "=" + quoteForSh(value) + " ";
    // The word "sh" becomes $0, so argv starts at $1 and "$@" passes it on without further
    // quoting. exec puts the program in the shell's place, so the process id and exit status are
    // the program's own.
    std::vector<std::string> words = {"/bin/sh", "-c", script + "exec \"$@\"", "sh"};
    words.insert(words.end(), command.argv.begin(), command.argv.end());
    return words;
}

pid_t spawn(const std::vector<std::string> &words, int input, int output, std::string &error)
{
    std::vector<char *> args;
    for (const std::string &word : words)
        args.push_back(const_cast<char *>(word.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    // Both streams share one file offset, so they follow each other in the file instead of
    // overwriting.
    posix_spawn_file_actions_adddup2(&actions, output, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group numbered like the child, which is what lets kill(-pid) reach the
    // processes it starts.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so rc is used and not errno.
    int rc = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        error = std::strerror(rc);
    return rc == 0 ? pid : -1;
}

std::string readOutput(int fd)
{
    struct stat status {};
    fstat(fd, &status);
    std::string text(std::min<size_t>(status.st_size, CheckProcess::kOutputCap), '\0');
    // Reads from offset 0, whatever offset the child's writes have left.
    ssize_t n = pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

} // namespace

CheckProcess::CheckProcess() = default;

CheckProcess::~CheckProcess()
{
    stop();
    for (int pid : stopped_)
        waitpid(pid, nullptr, 0);
}

void CheckProcess::reapStopped()
{
    // waitpid gives 0 while the process is still there; both a collected one and an error drop the
    // entry.
    std::erase_if(stopped_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool CheckProcess::start(const CheckCommand &command)
{
    stop();
    reapStopped();
    auto run = std::make_unique<Run>();
    run->input = memfd_create("lanque-check-in", MFD_CLOEXEC);
    run->output = memfd_create("lanque-check-out", MFD_CLOEXEC);
    if (run->input < 0 || run->output < 0 || !writeAll(run->input, command.input)) {
        error_ = std::strerror(errno);
        return false;
    }
    run->pid = spawn(shellWords(command), run->input, run->output, error_);
    if (run->pid <= 0)
        return false;
    run_ = std::move(run);
    return true;
}

bool CheckProcess::running() const
{
    return run_ != nullptr;
}

std::optional<CheckOutput> CheckProcess::poll()
{
    reapStopped();
    if (!run_)
        return std::nullopt;
    struct stat printed {};
    // The file can outgrow the cap between two polls; readOutput() cuts it to the cap.
    if (fstat(run_->output, &printed) == 0 && static_cast<size_t>(printed.st_size) > kOutputCap)
        kill(-run_->pid, SIGKILL);
    int status = 0;
    if (waitpid(run_->pid, &status, WNOHANG) != run_->pid)
        return std::nullopt;
    run_->pid = -1;
    // A process ended by a signal has no exit status and gives -1. The output is read before
    // reset() closes its file.
    CheckOutput ended{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readOutput(run_->output)};
    run_.reset();
    return ended;
}

void CheckProcess::stop()
{
    if (run_ && run_->pid > 0) {
        kill(-run_->pid, SIGKILL);
        stopped_.push_back(run_->pid);
        run_->pid = -1;
    }
    run_.reset();
}

} // namespace lanque
