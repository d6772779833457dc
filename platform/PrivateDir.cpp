#include "PrivateDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

namespace {

std::string candidatePath()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/lanque";
    return "/tmp/lanque-" + std::to_string(getuid());
}

// Empty when the folder is safe to use, else the reason it is not.
std::string unsafeReason(const std::string &path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode))
        return "it is not a folder";
    if (info.st_uid != getuid())
        return "it belongs to another user";
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return "other users may write to it";
    return {};
}

} // namespace

PrivateDir privateTempDir()
{
    std::string path = candidatePath();
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return {{}, "cannot create " + path + ": " + std::strerror(errno)};
    std::string reason = unsafeReason(path);
    if (!reason.empty())
        return {{}, "refusing to use " + path + ": " + reason};
    return {path + "/", {}};
}

} // namespace lanque
