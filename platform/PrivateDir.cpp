#include "PrivateDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

namespace {

// Only an absolute XDG_RUNTIME_DIR counts: a relative one would name
// another folder once the scripts change their current folder.
std::string usualPath()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return std::string(runtime) + "/lanque";
    return "/tmp/lanque-" + std::to_string(getuid());
}

// Empty when the folder is safe for the user running the editor.
std::string unsafeReason(const std::string &path)
{
    return unsafeFolderReason(path, getuid());
}

// Creates the folder 0700 when missing; empty when it is then safe to use.
std::string prepare(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create " + path + ": " + std::strerror(errno);
    std::string reason = unsafeReason(path);
    return reason.empty() ? reason : "refusing to use " + path + ": " + reason;
}

// A fresh folder of this process's own, made once and used from then on.
std::string fallbackPath(std::string &error)
{
    static std::string made;
    if (!made.empty() && unsafeReason(made).empty())
        return made;
    std::string pattern = "/tmp/lanque-" + std::to_string(getuid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a folder in /tmp: " + std::string(std::strerror(errno));
        return {};
    }
    made = pattern;
    return made;
}

} // namespace

std::string unsafeFolderReason(const std::string &path, unsigned user)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode))
        return "it is not a folder";
    if (info.st_uid != user)
        return "it belongs to another user";
    if (info.st_mode & S_IWGRP)
        return "its group may write to it";
    if (info.st_mode & S_IWOTH)
        return "other users may write to it";
    return {};
}

PrivateDir privateTempDir()
{
    std::string path = usualPath();
    std::string passedOver = prepare(path);
    if (passedOver.empty())
        return {path + "/", {}, {}};
    std::string error;
    std::string fallback = fallbackPath(error);
    if (fallback.empty())
        return {{}, passedOver + "; " + error, passedOver};
    return {fallback + "/", {}, passedOver};
}

} // namespace lanque
