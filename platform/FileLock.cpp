/*
 * Takes a flock without waiting and keeps its descriptor in the FileLock; closing the descriptor
 * gives the lock up.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lanque {

FileLock FileLock::tryExclusive(const std::string &path)
{
    FileLock lock;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        // Already closed, so the object must hold kNone.
        fd = -1;
    }
    lock.handle_ = fd;
    return lock;
}

void FileLock::release()
{
    if (held())
        ::close(static_cast<int>(handle_));
    handle_ = kNone;
}

} // namespace lanque
