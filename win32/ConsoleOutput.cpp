/*
 * Finds where a GUI program's output should go and writes it in the form that place takes. Both
 * public functions get a handle from standardHandle, try it as a console first and fall back to
 * plain bytes for a file or pipe. With no handle at all the text is dropped silently.
 */
#include "ConsoleOutput.h"

#include "CodePage.h"
#include "WindowsText.h"

#include <string>

namespace lanque {

namespace {

// The inherited handle, else the parent's console once attached to it.
HANDLE standardHandle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE)
        return handle;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return nullptr;   // ERROR_ACCESS_DENIED: attached already
    handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    // Kept as the process's standard handle, so the next call finds it at once; for that reason it
    // is not closed here.
    SetStdHandle(which, handle);
    return handle;
}

// Writes UTF-8 text to a console and returns true; false when the handle
// is no console.
bool writeConsoleText(HANDLE handle, std::string_view utf8)
{
    DWORD mode = 0;
    DWORD written = 0;
    // This call fails for files and pipes, which is how a redirection is told from a console.
    if (!GetConsoleMode(handle, &mode))
        return false;
    std::wstring text = windows::wideFromUtf8(std::string(utf8));
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return true;
}

void writeAll(HANDLE handle, std::string_view bytes)
{
    DWORD written = 0;
    // WriteFile may take only part: if 100 of 300 bytes go out, the next round starts at byte 100.
    // A successful write of 0 bytes ends the loop, which would otherwise never advance.
    for (size_t done = 0; done < bytes.size(); done += written) {
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return;
    }
}

} // namespace

void writeToConsole(DWORD which, std::string_view utf8)
{
    HANDLE handle = standardHandle(which);
    if (handle && !writeConsoleText(handle, utf8))
        writeAll(handle, CodePage::system().fromUtf8(utf8));
}

void writeBytesToConsole(DWORD which, std::string_view bytes, std::string_view utf8)
{
    HANDLE handle = standardHandle(which);
    if (handle && !writeConsoleText(handle, utf8))
        writeAll(handle, bytes);
}

} // namespace lanque
