// Windows form: LockFileEx on the lock file, opened without following a
// link or junction at the path.
#include "FileLock.h"
#include "WindowsText.h"

#include <windows.h>

namespace lanque {

namespace {

HANDLE openLockFile(const std::string &path)
{
    HANDLE file = CreateFileW(windows::wideFromAnsi(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

} // namespace

FileLock FileLock::tryExclusive(const std::string &path)
{
    FileLock lock;
    HANDLE file = openLockFile(path);
    if (file == INVALID_HANDLE_VALUE)
        return lock;
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
        CloseHandle(file);
        return lock;
    }
    lock.handle_ = reinterpret_cast<std::intptr_t>(file);
    return lock;
}

// Closing the handle releases the lock.
void FileLock::release()
{
    if (held())
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kNone;
}

} // namespace lanque
