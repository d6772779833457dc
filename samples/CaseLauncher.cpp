// lanque-case: the small process a sample run (Linux) starts the program
// from. The editor starts it with the program's streams on 0, 1 and 2, a
// report pipe on 3, and the words
//     lanque-case CPU_SECONDS MEMORY_KB PROGRAM ARGS...
// (MEMORY_KB 0: no memory limit). It
//  - adopts every process the program leaves behind (a child subreaper), so
//    a child that calls setsid or setpgid is still found and ended;
//  - runs the program with the processor-time limit (RLIMIT_CPU, which its
//    children inherit) and the memory limit (RLIMIT_AS);
//  - ends every descendant once the program has ended, or when the editor
//    sends SIGTERM (a limit met) or goes away;
//  - writes on 3 one line: "ran STATUS MAXRSS_KB" (the program's own peak:
//    it is forked from this small process, not from the editor, so the
//    editor's memory is not counted) or "failed ERRNO".
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kReport = 3;
volatile sig_atomic_t stopAsked = 0;

void onStop(int)
{
    stopAsked = 1;
}

// A whole decimal number in [0, limit], else -1.
long long wholeNumber(const char *text, long long limit)
{
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    bool ok = end != text && *end == '\0' && errno == 0 && value >= 0 && value <= limit;
    return ok ? value : -1;
}

void report(const std::string &line)
{
    ssize_t ignored = write(kReport, line.data(), line.size());
    (void)ignored;
}

// In the forked child: the limits, a process group of its own, the program.
[[noreturn]] void execProgram(char **argv, long long cpuSeconds, long long memoryKb, int failure)
{
    rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    if (memoryKb > 0) {
        rlimit memory{static_cast<rlim_t>(memoryKb) * 1024, static_cast<rlim_t>(memoryKb) * 1024};
        setrlimit(RLIMIT_AS, &memory);
    }
    setpgid(0, 0);
    signal(SIGTERM, SIG_DFL);
    execvp(argv[0], argv);
    int error = errno;
    ssize_t ignored = write(failure, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// The errno the child sends when exec failed; 0 once exec has happened.
int execError(int failure)
{
    int error = 0;
    ssize_t got;
    while ((got = read(failure, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(failure);
    return got == sizeof error ? error : 0;
}

// The process ids of this process's children, from the kernel's list.
// Limitation: a kernel without that list gives none here; the program's
// process group is still ended, and the CPU limit ends the rest.
std::vector<pid_t> children()
{
    std::string path = "/proc/self/task/" + std::to_string(getpid()) + "/children";
    std::vector<pid_t> pids;
    if (FILE *file = std::fopen(path.c_str(), "r")) {
        long pid;
        while (std::fscanf(file, "%ld", &pid) == 1)
            pids.push_back(static_cast<pid_t>(pid));
        std::fclose(file);
    }
    return pids;
}

// Ends every descendant: each one killed is reaped, and what it started
// comes to this process (the subreaper) and is ended in turn.
void endDescendants(pid_t program)
{
    kill(-program, SIGKILL);
    for (;;) {
        for (pid_t pid : children())
            kill(pid, SIGKILL);
        if (waitpid(-1, nullptr, 0) < 0 && errno == ECHILD)
            return;
    }
}

// Waits for the program's end, or for the editor to ask for a stop.
bool waitProgram(pid_t program, int &status, rusage &usage)
{
    for (;;) {
        if (stopAsked)
            return false;
        pid_t got = wait4(program, &status, 0, &usage);
        if (got == program)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
    }
}

void catchStop()
{
    struct sigaction action {};
    action.sa_handler = onStop;   // no SA_RESTART: the wait is interrupted
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    fcntl(kReport, F_SETFD, FD_CLOEXEC);
}

} // namespace

int main(int argc, char **argv)
{
    long long cpuSeconds = argc > 3 ? wholeNumber(argv[1], 1LL << 32) : -1;
    long long memoryKb = argc > 3 ? wholeNumber(argv[2], 1LL << 40) : -1;
    if (cpuSeconds <= 0 || memoryKb < 0)
        return report("failed " + std::to_string(EINVAL) + "\n"), 2;
    catchStop();
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0)
        return report("failed " + std::to_string(errno) + "\n"), 1;
    pid_t program = fork();
    if (program == 0)
        execProgram(argv + 3, cpuSeconds, memoryKb, failure[1]);
    close(failure[1]);
    int error = program < 0 ? errno : execError(failure[0]);
    int status = 0;
    rusage usage{};
    bool ended = error == 0 && waitProgram(program, status, usage);
    if (program > 0)
        endDescendants(program);
    if (error)
        report("failed " + std::to_string(error) + "\n");
    else if (ended)
        report("ran " + std::to_string(status) + " " + std::to_string(usage.ru_maxrss) + "\n");
    return 0;
}
