// Windows form: paths are in the ANSI code page. A link or junction at the
// path is refused, never followed; files are opened without sharing.
#include "Files.h"
#include "WindowsText.h"

#include <windows.h>

namespace lanque {

namespace {

using windows::lastErrorText;
using windows::wideFromAnsi;

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool isLink(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Writes, optionally flushes to disk, and closes; the reason in `error`.
bool writeAndClose(HANDLE file, std::string_view bytes, bool flush, std::string &error)
{
    bool ok = writeAll(file, bytes) && (!flush || FlushFileBuffers(file));
    if (!ok)
        error = lastErrorText();
    CloseHandle(file);
    return ok;
}

} // namespace

bool writeWholeFile(const std::string &path, std::string_view bytes, unsigned, std::string &error)
{
    HANDLE file = CreateFileW(wideFromAnsi(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastErrorText();
        return false;
    }
    if (isLink(file)) {
        CloseHandle(file);
        error = "it is a link";
        return false;
    }
    if (!SetEndOfFile(file)) {
        error = lastErrorText();
        CloseHandle(file);
        return false;
    }
    return writeAndClose(file, bytes, false, error);
}

bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string &error)
{
    std::wstring target = wideFromAnsi(path);
    std::wstring temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount64()) + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastErrorText();
        return false;
    }
    if (!writeAndClose(file, bytes, true, error) ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (error.empty())
            error = lastErrorText();
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool removeFile(const std::string &path, std::string &error)
{
    if (DeleteFileW(wideFromAnsi(path).c_str()))
        return true;
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return true;
    error = windows::errorText(code);
    return false;
}

std::optional<std::int64_t> lastWriteTime(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(wideFromAnsi(path).c_str(), GetFileExInfoStandard, &info))
        return std::nullopt;
    return static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
}

} // namespace lanque
