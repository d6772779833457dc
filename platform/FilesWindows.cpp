// Windows form: paths are in the ANSI code page. A link or junction at the
// path is refused, never followed; files are opened without sharing.
#include "Files.h"
#include "WindowsText.h"

#include <windows.h>

#include <atomic>
#include <cwchar>

namespace lanque {

namespace {

using windows::lastErrorText;
using windows::wideFromAnsi;

// WriteFile takes a 32-bit count, so large text goes out in pieces of at most 1 GiB: 2.5 GiB takes
// at least three calls. Only the bytes reported as written are dropped, so a short write continues
// where it stopped, and a write of 0 bytes fails rather than looping forever.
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

// Tests the opened object itself, so the handle must come from an open with
// FILE_FLAG_OPEN_REPARSE_POINT; otherwise it would describe the link's target.
bool isLink(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Writes, optionally flushes to disk, and closes; the reason in `error`.
bool writeAndClose(HANDLE file, std::string_view bytes, bool flush, std::string &error)
{
    // The error text is fetched before CloseHandle, which may change the last error.
    bool ok = writeAll(file, bytes) && (!flush || FlushFileBuffers(file));
    if (!ok)
        error = lastErrorText();
    CloseHandle(file);
    return ok;
}

// Takes the code as an argument because callers clean up first, and those calls may overwrite the
// last error. A sharing or lock violation, where another program has the file open, counts as
// NoPermission.
FileWrite writeFailure(DWORD code)
{
    FileWrite result;
    result.detail = windows::errorText(code);
    switch (code) {
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION:
        result.failure = FileWrite::NoPermission; break;
    case ERROR_WRITE_PROTECT: result.failure = FileWrite::ReadOnly; break;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: result.failure = FileWrite::NoSpace; break;
    case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME: case ERROR_BAD_NETPATH:
        result.failure = FileWrite::NoFolder; break;
    default: result.failure = FileWrite::Other; break;
    }
    return result;
}

// The file a path names once links are followed; the path itself when it
// names nothing yet.
std::wstring followLinks(const std::wstring &path)
{
    // Access 0 is enough to ask for the name, and backup semantics let a folder be opened too, so
    // replaceFileContents can go on to refuse it as not regular.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    std::wstring final(32768, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    CloseHandle(file);
    // When the buffer is too small the call returns the size it needs instead of the length
    // written, so a value at or above the buffer size is a failure too.
    if (length == 0 || length >= final.size())
        return path;
    final.resize(length);
    return final;
}

constexpr const wchar_t *kTemporaryPrefix = L".lanque-save-";

// The folder part of a path with its separator; empty for a bare name.
std::wstring folderOf(const std::wstring &path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Whether a process of that id still runs; one that cannot be asked does.
bool processRuns(DWORD id)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    // Access denied proves that the process exists; other errors are taken to mean it is gone.
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides. If the code cannot be read, the process counts as running and its files stay.
    bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// Removes the temporary files of saves whose process is gone (killed
// part-way) from the folder; files of running saves stay.
void removeDebris(const std::wstring &folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + kTemporaryPrefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // Parsing stops at the first non-digit: ".lanque-save-4321-98765-0" gives 4321. A name
        // without digits there gives 0 and is left alone.
        DWORD id = std::wcstoul(found.cFileName + std::wcslen(kTemporaryPrefix), nullptr, 10);
        // Files of this process are skipped because another thread may be in the middle of a save.
        if (id != 0 && id != GetCurrentProcessId() && !processRuns(id))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A fresh short name in the target's folder (kTemporaryPrefix, the process
// id, a counter), so the longest file name still saves; clears the
// folder's debris first when asked to.
std::wstring temporaryFor(const std::wstring &target, bool lookForDebris = true)
{
    static std::atomic<unsigned> count{0};
    std::wstring folder = folderOf(target);
    if (lookForDebris)
        removeDebris(folder);
    // The process id must come straight after the prefix, where removeDebris reads it. The counter
    // separates names made within the same clock tick. The target's own folder is used so that the
    // final move stays a rename.
    return folder + kTemporaryPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(count++);
}

// Moves the written temporary file into place; an existing target keeps
// its attributes and security settings (ReplaceFileW).
bool moveIntoPlace(const std::wstring &temporary, const std::wstring &target, bool exists)
{
    // ReplaceFileW needs an existing target. The plain move has no replace flag, so it fails if a
    // file has appeared at the target since `exists` was found.
    if (exists)
        return ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr);
    return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
}

} // namespace

FileWrite replaceFileContents(const std::string &path, std::string_view bytes)
{
    // Links are followed here, unlike in writeWholeFile, so the temporary file lands beside the
    // real file and the link itself survives.
    std::wstring target = followLinks(wideFromAnsi(path));
    DWORD attributes = GetFileAttributesW(target.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {FileWrite::NotRegular, "not a regular file"};
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return {FileWrite::ReadOnly, "the file is read-only"};
    std::wstring temporary = temporaryFor(target);
    // CREATE_NEW fails if the name is already taken, so no existing file is overwritten.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return writeFailure(GetLastError());
    bool ok = writeAll(file, bytes) && FlushFileBuffers(file);
    // Saved before CloseHandle can change it. The value matters only if the write failed; a failed
    // move sets its own code below.
    DWORD code = GetLastError();
    // The file was opened without sharing, so it must be closed before it can be moved.
    CloseHandle(file);
    if (ok && !moveIntoPlace(temporary, target, exists)) {
        ok = false;
        code = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temporary.c_str());
        return writeFailure(code);
    }
    return {};
}

bool makeFolders(const std::string &path, std::string &error)
{
    std::wstring wide = wideFromAnsi(path);
    // The search starts at index 3 to step over a drive root: "C:\a\b" creates "C:\a" and then the
    // whole path. Parents come first because CreateDirectoryW makes one level only.
    for (size_t slash = wide.find_first_of(L"\\/", 3); ; slash = wide.find_first_of(L"\\/", slash + 1)) {
        std::wstring part = wide.substr(0, slash);
        if (!part.empty() && !CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            error = "cannot create " + windows::ansiFromWide(part) + ": " + lastErrorText();
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

bool writeWholeFile(const std::string &path, std::string_view bytes, unsigned, std::string &error)
{
    // OPEN_ALWAYS leaves old contents alone, so a link can be refused before anything is cut. The
    // mode argument has no use on Windows.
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
    // The position is still 0 after opening, so this empties the file.
    if (!SetEndOfFile(file)) {
        error = lastErrorText();
        CloseHandle(file);
        return false;
    }
    return writeAndClose(file, bytes, false, error);
}

bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string &error, bool lookForDebris)
{
    std::wstring target = wideFromAnsi(path);
    std::wstring temporary = temporaryFor(target, lookForDebris);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastErrorText();
        return false;
    }
    // The move is tried only after the bytes are written, flushed and the handle closed, so the
    // target is never replaced by a partial file.
    if (!writeAndClose(file, bytes, true, error) ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (error.empty())
            error = lastErrorText();
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

void removeSaveDebris(const std::string &folder)
{
    // The search pattern is appended directly to the folder, hence the need for a trailing
    // separator.
    removeDebris(wideFromAnsi(folder));
}

bool removeFile(const std::string &path, std::string &error)
{
    if (DeleteFileW(wideFromAnsi(path).c_str()))
        return true;
    DWORD code = GetLastError();
    // A missing file or parent folder already is the wanted result.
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
    // Joins the two halves of the FILETIME, which counts 100-nanosecond steps. The cast comes
    // before the shift because shifting a 32-bit value by 32 is undefined; high 1 and low 5 give
    // 4294967301.
    return static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
}

} // namespace lanque
