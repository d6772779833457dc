#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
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

bool writeAndClose(int fd, std::string_view bytes, std::string &error)
{
    bool ok = writeAll(fd, bytes);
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

constexpr const char *kTemporaryPrefix = ".lanque-save-";

// A new file's bytes, not yet at its path: unnamed (O_TMPFILE) where the
// folder's file system allows, else under a short name of kTemporaryPrefix,
// the process id and a random part.
struct Temporary {
    int fd = -1;
    std::string name;      // empty while unnamed
};

std::string temporaryPattern(const std::string &folder)
{
    return folder + kTemporaryPrefix + std::to_string(getpid()) + "-";
}

// Removes the temporary files of saves whose process is gone (killed
// part-way) from the folder; files of running saves stay.
void removeDebris(const std::string &folder)
{
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    std::string_view prefix = kTemporaryPrefix;
    while (dirent *entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        long pid = std::strtol(entry->d_name + prefix.size(), nullptr, 10);
        if (pid > 0 && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink((folder + std::string(name)).c_str());
    }
    closedir(dir);
}

bool openTemporary(const std::string &folder, Temporary &temporary, bool lookForDebris = true)
{
    if (lookForDebris)
        removeDebris(folder);
    temporary.fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (temporary.fd >= 0)
        return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    temporary.name = temporaryPattern(folder) + "XXXXXX";
    temporary.fd = mkostemp(temporary.name.data(), O_CLOEXEC);
    return temporary.fd >= 0;
}

// Gives an unnamed temporary file its short name, just before the rename.
bool nameTemporary(const std::string &folder, Temporary &temporary)
{
    if (!temporary.name.empty())
        return true;
    std::string self = "/proc/self/fd/" + std::to_string(temporary.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryPattern(folder) + std::to_string(attempt);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the temporary file the owner and permissions of the file it
// replaces (owner first: a change of owner clears set-user-ID bits); a new
// file gets the usual permissions. False when the owner cannot be kept.
bool copyOwnerAndMode(int fd, const struct stat *old)
{
    if (old && (old->st_uid != geteuid() || old->st_gid != getegid()) && fchown(fd, old->st_uid, old->st_gid) != 0)
        return false;
    return fchmod(fd, old ? old->st_mode & 07777 : newFileMode()) == 0;
}

// Writes, syncs and closes the temporary file, names it and renames it over
// the target; errno-based failure when any step fails, and nothing left.
FileWrite writeAndRename(Temporary temporary, const std::string &target, std::string_view bytes)
{
    bool ok = writeAll(temporary.fd, bytes) && fsync(temporary.fd) == 0 && nameTemporary(folderOf(target), temporary);
    int code = errno;
    if (::close(temporary.fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && std::rename(temporary.name.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        if (!temporary.name.empty())
            ::unlink(temporary.name.c_str());
        return writeFailure(code);
    }
    syncFolderOf(target);
    return {};
}

// Writes over the file itself, for a file a rename would change: one with
// other hard links, one whose owner we cannot give a new file, one in a
// folder we may not write. The space is reserved first, so a full disk is
// found before any old byte is overwritten.
// Limitation: a crash during the write leaves the file part new, part old.
FileWrite writeInPlace(const std::string &target, std::string_view bytes)
{
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return writeFailure(errno);
    int reserved = bytes.empty() ? 0 : posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    bool ok = (reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL) && writeAll(fd, bytes) &&
              ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    int code = reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL ? reserved : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    return ok ? FileWrite{} : writeFailure(code);
}

bool cannotCreateIn(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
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
    if (exists && info.st_nlink > 1)
        return writeInPlace(target, bytes);
    Temporary temporary;
    if (!openTemporary(folderOf(target), temporary))
        return exists && cannotCreateIn(errno) ? writeInPlace(target, bytes) : writeFailure(errno);
    if (!copyOwnerAndMode(temporary.fd, exists ? &info : nullptr)) {
        ::close(temporary.fd);
        if (!temporary.name.empty())
            ::unlink(temporary.name.c_str());
        return writeInPlace(target, bytes);
    }
    return writeAndRename(std::move(temporary), target, bytes);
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
    return writeAndClose(fd, bytes, error);
}

bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string &error, bool lookForDebris)
{
    Temporary temporary;
    if (!openTemporary(folderOf(path), temporary, lookForDebris)) {
        error = std::strerror(errno);
        return false;
    }
    FileWrite written = writeAndRename(std::move(temporary), path, bytes);
    error = written.detail;
    return written.ok();
}

void removeSaveDebris(const std::string &folder)
{
    removeDebris(folder);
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
