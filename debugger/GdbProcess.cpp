/*
 * Runs gdb as a child process joined by two pipes, one for its input and one for its output and
 * errors together. On success start leaves both pipe ends and the process id in an Impl; on
 * failure impl_ stays empty, so the other methods test it first. send writes command lines, and
 * readLines hands back whole lines while partial keeps an unfinished one for the next call.
 * Dropping the Impl ends gdb and collects the child.
 */
#include "GdbProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lanque {

struct GdbProcess::Impl {
    pid_t pid = -1;
    int input = -1;     // gdb's standard input
    int output = -1;    // gdb's standard output and error
    std::string partial;

    // gdb leaves at the end of its input, ending the program it debugs;
    // one that has not left after a second is killed.
    ~Impl()
    {
        // The input is closed before the wait because its end is what tells gdb to leave. Closing
        // the output too keeps gdb from hanging on a full pipe nobody reads.
        if (input >= 0)
            close(input);
        if (output >= 0)
            close(output);
        // Fifty rounds of 20 ms make up the second. Once a round has collected the child, the
        // waitpid below gives -1 instead of 0, so an id no longer ours is not killed.
        for (int i = 0; pid > 0 && i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            usleep(20000);
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

GdbProcess::GdbProcess() = default;
GdbProcess::~GdbProcess() = default;
GdbProcess::GdbProcess(GdbProcess &&) noexcept = default;
GdbProcess &GdbProcess::operator=(GdbProcess &&) noexcept = default;

namespace {

// In the child: the pipes become its standard streams, then gdb runs.
[[noreturn]] void execGdb(const GdbProcess::Launch &launch, int toGdb[2], int fromGdb[2])
{
    dup2(toGdb[0], STDIN_FILENO);
    dup2(fromGdb[1], STDOUT_FILENO);
    dup2(fromGdb[1], STDERR_FILENO);
    // The copies made by dup2 do not carry O_CLOEXEC and outlive execvp; the originals have done
    // their work.
    for (int fd : {toGdb[0], toGdb[1], fromGdb[0], fromGdb[1]})
        close(fd);
    for (const auto &[name, value] : launch.environment)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char *> argv;
    for (const std::string &word : launch.argv)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffers copied from the
    // editor, and the parent sees the failure as the end of gdb's output.
    _exit(127);
}

} // namespace

GdbProcess GdbProcess::start(const Launch &launch)
{
    // A write to a gdb that has just died must not end the editor.
    std::signal(SIGPIPE, SIG_IGN);
    GdbProcess process;
    int toGdb[2], fromGdb[2];
    if (launch.argv.empty() || pipe2(toGdb, O_CLOEXEC) != 0) {
        process.error_ = "无法启动调试器 gdb。";
        return process;
    }
    if (pipe2(fromGdb, O_CLOEXEC) != 0) {
        close(toGdb[0]), close(toGdb[1]);
        process.error_ = "无法启动调试器 gdb。";
        return process;
    }
    pid_t pid = fork();
    if (pid == 0)
        execGdb(launch, toGdb, fromGdb);
    // The parent drops gdb's ends: while it held fromGdb[1] itself, readLines would never see the
    // output end.
    close(toGdb[0]);
    close(fromGdb[1]);
    process.impl_ = std::make_unique<Impl>();
    process.impl_->pid = pid;
    process.impl_->input = toGdb[1];
    process.impl_->output = fromGdb[0];
    // The Impl already owns our pipe ends, so the reset closes them; its pid of -1 skips the
    // waiting.
    if (pid < 0) {
        process.impl_.reset();
        process.error_ = std::string("无法启动调试器 gdb：") + std::strerror(errno);
    }
    return process;
}

bool GdbProcess::running() const { return impl_ && impl_->output >= 0; }

void GdbProcess::send(const std::string &line)
{
    if (!impl_ || impl_->input < 0)
        return;
    std::string text = line + "\n";
    // write may take only part of the text, so the loop goes on from where it stopped.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(impl_->input, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR)
            return;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
}

std::vector<std::string> GdbProcess::readLines(int waitMs)
{
    std::vector<std::string> lines;
    while (running() && lines.empty()) {
        pollfd fd{impl_->output, POLLIN, 0};
        if (poll(&fd, 1, waitMs) <= 0)
            break;
        char buffer[65536];
        ssize_t n = read(impl_->output, buffer, sizeof buffer);
        // Zero bytes mean that no process holds the writing end any more; from here on running()
        // is false.
        if (n <= 0) {
            close(impl_->output);
            impl_->output = -1;
            break;
        }
        impl_->partial.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = impl_->partial.find('\n')) != std::string::npos;) {
            lines.push_back(impl_->partial.substr(0, end));
            impl_->partial.erase(0, end + 1);
        }
    }
    return lines;
}

void GdbProcess::kill(int programPid)
{
    // The test matters: an id of 0 would send SIGKILL to the editor's own process group.
    if (programPid > 0)
        ::kill(programPid, SIGKILL);
    impl_.reset();
}

} // namespace lanque
