#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace lanque {

ChildProcess ChildProcess::start(const std::vector<std::string> &argv, const std::string &folder)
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
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        child.error_ = argv[0] + ": " + std::strerror(rc);
        return child;
    }
    child.pid_ = pid;
    return child;
}

std::optional<int> ChildProcess::poll()
{
    if (status_ || pid_ <= 0)
        return status_;
    int status = 0;
    pid_t rc = waitpid(pid_, &status, WNOHANG);
    if (rc == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else if (rc < 0 && errno == ECHILD)
        status_ = -1;
    return status_;
}

} // namespace lanque
