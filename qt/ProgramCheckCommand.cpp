/*
 * Builds one source file in a temporary folder, runs the result as a child process and passes the
 * outcome on to stdout, stderr and the return value. runProgramCheck hands checkProgram a
 * LinuxCheckSteps, which supplies the compile and run steps. For a run, the report file,
 * environment and arguments are prepared before the fork; the child then only redirects, sets its
 * limit and execs, while the parent waits and turns the wait status into a shell-style number.
 */
#include "ProgramCheckCommand.h"

#include "CheckSetting.h"
#include "CompileCheck.h"
#include "DataDir.h"
#include "ExitStatus.h"
#include "ProgramCheck.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace lanque {

namespace {

// The caller's variables with the plan's set over them, as execve takes them.
std::vector<std::string> environmentFor(const CheckPlan &plan)
{
    std::vector<std::string> variables;
    for (char **v = environ; *v; ++v) {
        std::string entry(*v);
        bool replaced = false;
        // Inherited entries that the plan sets too are left out, or the name would appear twice.
        // The "=" stops a name from matching a longer one: "PATH=" does not match "PATHS=x".
        for (const auto &[name, value] : plan.environment)
            replaced = replaced || entry.starts_with(name + "=");
        if (!replaced)
            variables.push_back(entry);
    }
    for (const auto &[name, value] : plan.environment)
        variables.push_back(name + "=" + value);
    return variables;
}

// In the child: standard error into the report, the CPU limit, the program.
// Only async-signal-safe calls between fork and exec.
[[noreturn]] void becomeProgram(const CheckPlan &plan, int report, char *const argv[], char *const envp[])
{
    // The report was opened close-on-exec; the copy made by dup2 does not carry that flag, so
    // standard error stays open in the new program.
    dup2(report, STDERR_FILENO);
    // The soft limit sends SIGXCPU, the hard one a second later SIGKILL: with cpuSeconds 10, a
    // program that survives the signal at 10 is killed at 11.
    rlimit limit{static_cast<rlim_t>(plan.cpuSeconds), static_cast<rlim_t>(plan.cpuSeconds) + 1};
    setrlimit(RLIMIT_CPU, &limit);
    execve(plan.programPath.c_str(), argv, envp);
    // Reached only when execve fails. _exit leaves the parent's copied stdio buffers and exit
    // handlers alone, and waitFor takes 127 as "could not run".
    _exit(127);
}

class LinuxCheckSteps : public CheckSteps {
public:
    bool compile(const CompileCommand &command, std::string &output, bool &built) override
    {
        return runCompiler(command, output, built);
    }

    bool run(const CheckPlan &plan, long long &status) override
    {
        int report = open(plan.reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (report < 0)
            return false;
        // envp points into these strings, so they must stay unchanged until after the fork.
        std::vector<std::string> variables = environmentFor(plan);
        std::vector<char *> envp;
        for (std::string &v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string program = plan.programPath;
        char *argv[] = {program.data(), nullptr};
        // Text still buffered here must come out ahead of what the program writes to the same
        // stdout.
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid == 0)
            becomeProgram(plan, report, argv, envp.data());
        close(report);
        return pid > 0 && waitFor(pid, plan.cpuSeconds, status);
    }

private:
    // The status as sh reports it: the exit code, or 128 + the signal (a
    // SIGKILL at the CPU limit as that limit's).
    static bool waitFor(pid_t pid, int cpuSeconds, long long &status)
    {
        int raw = 0;
        rusage usage{};
        while (wait4(pid, &raw, 0, &usage) < 0)
            if (errno != EINTR)
                return false;
        // An exit code of 3 stays 3; death by SIGSEGV (11) becomes 139.
        status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
        auto milliseconds = [](timeval t) { return t.tv_sec * 1000LL + t.tv_usec / 1000; };
        status = statusAfterCpuLimit(status, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), cpuSeconds);
        return status != 127;
    }
};

} // namespace

int runProgramCheck(const QString &file)
{
    // The folder and what was built in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "lanque: 无法使用临时文件夹：%s\n", folder.errorString().toUtf8().constData());
        return 2;
    }
    std::vector<std::string> settings{(QCoreApplication::applicationDirPath() + "/set.ini").toStdString(),
                                      userSettingsFile()};
    LinuxCheckSteps steps;
    CodePage page = CodePage::system();
    CheckOutcome outcome = checkProgram(file.toLocal8Bit().toStdString(), folder.path().toStdString() + "/",
                                        kNativeForm, checkSecondsFromSettings(settings, page), steps, page);
    // Written by length and flushed, so the rows are out before the message goes to stderr.
    std::fwrite(outcome.rows.data(), 1, outcome.rows.size(), stdout);
    std::fflush(stdout);
    std::fwrite(outcome.message.data(), 1, outcome.message.size(), stderr);
    return outcome.exitCode;
}

} // namespace lanque
