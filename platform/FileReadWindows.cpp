// Windows form: only a disk file is read (a folder, console, pipe or device
// is refused before anything is read), and at most maxBytes + 1 bytes.
#include "FileRead.h"
#include "WindowsText.h"

#include <windows.h>

namespace lanque {

namespace {

// Shared by the check on the reported size and the check on the bytes actually read.
FileRead tooLarge(std::size_t maxBytes)
{
    return FileRead::failure(FileRead::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
}

FileRead readOpened(HANDLE file, std::size_t maxBytes)
{
    LARGE_INTEGER size;
    // Asked first, because a size has meaning only for a disk file.
    if (GetFileType(file) != FILE_TYPE_DISK)
        return FileRead::failure(FileRead::NotRegular, "it is not a regular file");
    if (!GetFileSizeEx(file, &size))
        return FileRead::failure(FileRead::Failed, windows::lastErrorText());
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return tooLarge(maxBytes);
    FileRead result;
    char buffer[65536];
    DWORD got = 0;
    // The size reported above may be out of date if the file grows meanwhile, so the loop also
    // stops once the bytes pass maxBytes, and the check after it refuses the result.
    while (result.bytes.size() <= maxBytes) {
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            return FileRead::failure(FileRead::Failed, windows::lastErrorText());
        // At the end of a file ReadFile succeeds with 0 bytes, which is not an error.
        if (got == 0)
            break;
        result.bytes.append(buffer, got);
    }
    if (result.bytes.size() > maxBytes)
        return tooLarge(maxBytes);
    result.outcome = FileRead::Read;
    return result;
}

} // namespace

FileRead readRegularFile(const std::string &path, std::size_t maxBytes)
{
    std::wstring wide = windows::wideFromAnsi(path);
    // The attributes are asked before opening so that a missing file and a folder get their own
    // outcomes; CreateFileW without backup semantics would report a folder as a plain access
    // error.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD code = GetLastError();
        bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return FileRead::failure(missing ? FileRead::Missing : FileRead::Failed, windows::errorText(code));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileRead::failure(FileRead::NotRegular, "it is not a regular file");
    // Sharing everything lets the file be read while another program has it open, provided that
    // program shares reading too.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileRead::failure(FileRead::Failed, windows::lastErrorText());
    // Every return path of readOpened leads back here, so the handle is closed in one place.
    FileRead result = readOpened(file, maxBytes);
    CloseHandle(file);
    return result;
}

} // namespace lanque
