#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

namespace {

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool writeAndClose(int fd, std::string_view bytes, bool sync, std::string &error)
{
    bool ok = writeAll(fd, bytes) && (!sync || fsync(fd) == 0);
    if (!ok)
        error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Makes a rename in the folder durable; a folder that cannot be synced only
// loses that guarantee.
void syncFolderOf(const std::string &path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeWholeFile(const std::string &path, std::string_view bytes, unsigned mode, std::string &error)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return writeAndClose(fd, bytes, false, error);
}

bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string &error)
{
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!writeAndClose(fd, bytes, true, error) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error.empty())
            error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool removeFile(const std::string &path, std::string &error)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = std::strerror(errno);
    return false;
}

std::optional<std::int64_t> lastWriteTime(const std::string &path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace lanque
