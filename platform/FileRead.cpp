/*
 * Reads a regular file into memory under a size limit. readRegularFile opens and closes the
 * descriptor, and readOpened checks type and size on that open descriptor, so the checks apply to
 * the very file that is read. Each failure comes back as an outcome with a short reason.
 */
#include "FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

namespace {

FileRead failure(FileRead::Outcome outcome, std::string error)
{
    FileRead result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

// Reads up to limit bytes; false on a read error.
bool readUpTo(int fd, std::size_t limit, std::string &bytes)
{
    char buffer[65536];
    while (bytes.size() < limit) {
        // Never asks for more than is left of the limit; an interrupted read is simply tried
        // again.
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

FileRead readOpened(int fd, std::size_t maxBytes)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return failure(FileRead::Failed, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return failure(FileRead::NotRegular, "it is not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return failure(FileRead::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
    FileRead result;
    // The file may have grown since fstat, so one extra byte is allowed: with maxBytes 10, getting
    // 11 bytes proves it too large.
    if (!readUpTo(fd, maxBytes + 1, result.bytes))
        return failure(FileRead::Failed, std::strerror(errno));
    if (result.bytes.size() > maxBytes)
        return failure(FileRead::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
    result.outcome = FileRead::Read;
    return result;
}

} // namespace

FileRead readRegularFile(const std::string &path, std::size_t maxBytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failure(errno == ENOENT ? FileRead::Missing : FileRead::Failed, std::strerror(errno));
    // The error text is taken inside readOpened, before close can change errno.
    FileRead result = readOpened(fd, maxBytes);
    ::close(fd);
    return result;
}

} // namespace lanque
