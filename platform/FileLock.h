#pragma once

#include <cstdint>
#include <string>

namespace lanque {

// An exclusive lock on a lock file, taken without waiting and held while
// the object lives. The lock goes with the process, so a crashed editor
// holds nothing. POSIX: flock(2); Windows: LockFileEx.
class FileLock {
public:
    // Creates the lock file when missing. Not held while another process
    // holds it, or when the path is a link (never followed: it could point
    // anywhere).
    static FileLock tryExclusive(const std::string &path);

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock &&other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    FileLock &operator=(FileLock &&other) noexcept
    {
        if (this != &other) {
            release();
            handle_ = other.handle_;
            other.handle_ = kNone;
        }
        return *this;
    }

    bool held() const { return handle_ != kNone; }

private:
    static constexpr std::intptr_t kNone = -1;
    void release();

    std::intptr_t handle_ = kNone;   // a descriptor, or a Windows handle
};

} // namespace lanque
