#include "RecoveryStore.h"

#include "CodePage.h"
#include "FileRead.h"
#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

namespace {

constexpr int kMaxSlots = 64;

std::string slotName(int slot)
{
    return slot == 1 ? "recovery.cpp" : "recovery-" + std::to_string(slot) + ".cpp";
}

// Locks the slot without waiting; -1 while another editor holds it, or when
// the lock file is a link (never followed: it could point anywhere). The
// lock goes with the process, so a crashed editor holds nothing.
int tryLock(const std::string &folder, int slot)
{
    std::string lockPath = folder + "." + slotName(slot) + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

bool exists(const std::string &path, struct stat *info = nullptr)
{
    struct stat local {};
    return stat(path.c_str(), info ? info : &local) == 0;
}

bool newer(const timespec &a, const timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Renames a bad file to NAME.bad-TIME (-N when taken); false when it stays.
bool moveAside(const std::string &path, std::string &movedTo)
{
    std::string base = path + ".bad-" + std::to_string(std::time(nullptr));
    movedTo = base;
    for (int n = 2; exists(movedTo) && n < 1000; ++n)
        movedTo = base + "-" + std::to_string(n);
    return std::rename(path.c_str(), movedTo.c_str()) == 0;
}

} // namespace

RecoveryStore::~RecoveryStore()
{
    release();
}

RecoveryStore::RecoveryStore(RecoveryStore &&other) noexcept
{
    *this = std::move(other);
}

RecoveryStore &RecoveryStore::operator=(RecoveryStore &&other) noexcept
{
    if (this != &other) {
        release();
        lockFd_ = other.lockFd_;
        other.lockFd_ = -1;
        path_ = std::move(other.path_);
        keptText_ = std::move(other.keptText_);
        movedAside_ = std::move(other.movedAside_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void RecoveryStore::release()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

RecoveryStore RecoveryStore::open(const std::string &folder)
{
    RecoveryStore store;
    int newest = 0;
    timespec newestTime{};
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        struct stat info {};
        if (!exists(folder + slotName(slot), &info) || (newest && !newer(info.st_mtim, newestTime)))
            continue;
        if (store.claim(folder, slot)) {
            newest = slot;
            newestTime = info.st_mtim;
        }
    }
    if (newest && store.load())
        return store;
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        if (!exists(folder + slotName(slot)) && store.claim(folder, slot))
            return store;
    }
    store.release();
    store.error_ = "every recovery file in " + folder + " is in use";
    return store;
}

RecoveryStore RecoveryStore::unavailable(std::string reason)
{
    RecoveryStore store;
    store.error_ = std::move(reason);
    return store;
}

// Holds the slot instead of the one held so far, when no editor holds it.
bool RecoveryStore::claim(const std::string &folder, int slot)
{
    int fd = tryLock(folder, slot);
    if (fd < 0)
        return false;
    release();
    lockFd_ = fd;
    path_ = folder + slotName(slot);
    return true;
}

// Takes the held file's text; a corrupt or unreadable one (not UTF-8, too
// large, not a regular file) is moved aside and the text starts empty.
// False when a bad file could not be moved.
bool RecoveryStore::load()
{
    FileRead file = readRegularFile(path_, kMaxBytes);
    if (file.outcome == FileRead::Missing)
        return true;
    if (file.ok() && CodePage::utf8().toUtf8(file.bytes) == file.bytes) {
        keptText_ = std::move(file.bytes);
        return true;
    }
    return moveAside(path_, movedAside_);
}

bool RecoveryStore::save(std::string_view text, std::string &error) const
{
    if (!ok()) {
        error = error_;
        return false;
    }
    if (text.size() > kMaxBytes) {
        error = "the text is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return false;
    }
    return writeFileAtomically(path_, text, error);
}

} // namespace lanque
