#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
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

FileWrite writeFailure(int code)
{
    FileWrite result;
    result.detail = std::strerror(code);
    switch (code) {
    case EACCES: case EPERM: result.failure = FileWrite::NoPermission; break;
    case EROFS: result.failure = FileWrite::ReadOnly; break;
    case ENOSPC: case EDQUOT: case EFBIG: result.failure = FileWrite::NoSpace; break;
    case ENOENT: case ENOTDIR: result.failure = FileWrite::NoFolder; break;
    default: result.failure = FileWrite::Other; break;
    }
    return result;
}

std::string folderOf(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path names once every link on its last part is followed; the
// path itself when it names no link (or nothing yet).
std::string followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0)
            return path;
        target.resize(static_cast<size_t>(length));
        path = target.front() == '/' ? target : folderOf(path) + target;
    }
    return path;
}

mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives the temporary file the permissions (and owner) of the file it
// replaces; a new file gets the usual permissions.
void copyPermissions(int fd, const struct stat *old)
{
    fchmod(fd, old ? old->st_mode & 07777 : newFileMode());
    if (old && fchown(fd, old->st_uid, old->st_gid) != 0) {
        // Only root may give a file away; the file then becomes ours.
    }
}

// Writes, syncs and closes the temporary file, then renames it over the
// target; errno-based failure when any step fails.
FileWrite writeAndRename(int fd, const std::string &temporary, const std::string &target, std::string_view bytes)
{
    bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return writeFailure(code);
    }
    syncFolderOf(target);
    return {};
}

} // namespace

FileWrite replaceFileContents(const std::string &path, std::string_view bytes)
{
    std::string target = followLinks(path);
    struct stat info {};
    bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        return {FileWrite::NotRegular, "not a regular file"};
    if (exists && ((info.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0))
        return {FileWrite::ReadOnly, "the file is read-only"};
    std::string temporary = target + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return writeFailure(errno);
    copyPermissions(fd, exists ? &info : nullptr);
    return writeAndRename(fd, temporary, target, bytes);
}

bool makeFolders(const std::string &path, std::string &error)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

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
