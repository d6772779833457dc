/*
 * Starts programs with posix_spawnp and watches them through poll(), which does not wait for them
 * to end. An attached program writes both its streams into a pipe that poll() empties before it
 * asks for the exit status, so output moves only while someone keeps polling. Copies of a handle
 * share one AttachedOutput, and the last one to go kills the process group.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace lanque {

// The pipe an attached program writes to and its process group, ended with
// the last handle.
struct AttachedOutput {
    int fd = -1;
    pid_t group = -1;
    size_t forwarded = 0;

    ~AttachedOutput()
    {
        // A negative number signals the whole group, so children still in it end too. The test
        // matters: after a failed start group is -1, and the call would aim at process 1.
        if (group > 0)
            kill(-group, SIGKILL);
        if (fd >= 0)
            ::close(fd);
    }

    // Passes what the program printed on to the editor's output, up to the
    // cap; past it the program is stopped.
    void forward()
    {
        char buffer[65536];
        ssize_t n;
        // The pipe is non-blocking: read() gives -1 once it is empty for now and 0 once every
        // writer has closed it, and both end the loop.
        while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
            // With 1048000 bytes forwarded, 576 are left of the 1048576 allowed: a read of 4096
            // prints 576, and the new total of 1052096 stops the program.
            size_t room = ChildProcess::kOutputCap - std::min(forwarded, ChildProcess::kOutputCap);
            std::fwrite(buffer, 1, std::min(room, static_cast<size_t>(n)), stdout);
            forwarded += static_cast<size_t>(n);
            if (forwarded > ChildProcess::kOutputCap) {
                std::fputs("\nlanque: 程序输出太多，已被停止\n", stdout);
                kill(-group, SIGKILL);
                ::close(fd);
                fd = -1;
            }
        }
        std::fflush(stdout);
    }
};

ChildProcess ChildProcess::startAttached(const std::vector<std::string> &argv, const std::string &folder)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ChildProcess child;
        child.error_ = std::strerror(errno);
        return child;
    }
    auto attached = std::make_shared<AttachedOutput>();
    attached->fd = fds[0];
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    // The parent's write end is closed right after this, or read() would never see the end of the
    // output.
    ChildProcess child = spawn(argv, folder, fds[1]);
    ::close(fds[1]);
    attached->group = child.pid_;
    child.attached_ = child.started() ? attached : nullptr;
    return child;
}

ChildProcess ChildProcess::start(const std::vector<std::string> &argv, const std::string &folder)
{
    return spawn(argv, folder, -1);
}

ChildProcess ChildProcess::spawn(const std::vector<std::string> &argv, const std::string &folder, int output)
{
    ChildProcess child;
    if (argv.empty()) {
        child.error_ = "no program to start";
        return child;
    }
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, 1);
        posix_spawn_file_actions_adddup2(&actions, output, 2);
        // Group 0 makes a new group whose id is the child's own pid, which is why startAttached
        // can use pid_ as the group.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    }
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        child.error_ = argv[0] + ": " + std::strerror(rc);
        return child;
    }
    child.pid_ = pid;
    return child;
}

std::optional<int> ChildProcess::poll()
{
    if (attached_)
        attached_->forward();
    // A known status is final; the process has been reaped by then, so it must not be waited for
    // again.
    if (status_ || pid_ <= 0)
        return status_;
    int status = 0;
    // A result of 0 means it is still running and leaves the status empty. A program ended by
    // signal 9 gives 128 + 9 = 137; one already reaped elsewhere (ECHILD) gives -1.
    pid_t rc = waitpid(pid_, &status, WNOHANG);
    if (rc == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else if (rc < 0 && errno == ECHILD)
        status_ = -1;
    return status_;
}

void ChildProcess::reapWhenEnded(ChildProcess child)
{
    if (!child.started() || child.poll())
        return;
    std::thread([child = std::move(child)]() mutable {
        while (!child.poll())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }).detach();
}

} // namespace lanque
