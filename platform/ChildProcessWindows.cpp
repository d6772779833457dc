// Windows form: CreateProcessW, a non-blocking wait on the process handle.
#include "ChildProcess.h"
#include "WindowsText.h"

#include <algorithm>
#include <cctype>
#include <windows.h>

namespace lanque {

namespace {

std::string unquoted(std::string word)
{
    // Quotes go wherever they stand, so a word like "C:\my tools\run".bat is still seen to end in
    // .bat.
    word.erase(std::remove(word.begin(), word.end(), '"'), word.end());
    return word;
}

bool isBatch(const std::string &program)
{
    std::string name = unquoted(program);
    if (name.size() < 4)
        return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".bat" || ending == ".cmd";
}

std::wstring systemCmd()
{
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // The call returns 0 on failure and the size it needs when the buffer is too small, so only a
    // length below MAX_PATH describes a filled buffer.
    return (length && length < MAX_PATH ? std::wstring(folder, length) : L"C:\\Windows\\System32") + L"\\cmd.exe";
}

// The words joined by blanks; a script becomes cmd /d /s /c "...", whose
// outer quotes cmd strips again.
std::wstring commandLine(const std::vector<std::string> &argv)
{
    std::string joined;
    for (const std::string &word : argv)
        joined += (joined.empty() ? "" : " ") + word;
    std::wstring line = windows::wideFromAnsi(joined);
    // The extra pair protects words with quotes of their own: "a b.bat" "x y" is sent as ""a
    // b.bat" "x y"", and /s takes off just the first and last quote.
    return isBatch(argv[0]) ? L"cmd.exe /d /s /c \"" + line + L"\"" : line;
}

} // namespace

// Every program gets a console of its own here: nothing to attach.
ChildProcess ChildProcess::startAttached(const std::vector<std::string> &argv, const std::string &folder)
{
    return start(argv, folder);
}

ChildProcess ChildProcess::start(const std::vector<std::string> &argv, const std::string &folder)
{
    ChildProcess child;
    if (argv.empty()) {
        child.error_ = "no program to start";
        return child;
    }
    std::wstring line = commandLine(argv);
    std::wstring cmd = systemCmd();
    std::wstring wideFolder = windows::wideFromAnsi(folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // A script names cmd.exe by its full path, so no search takes place; otherwise null lets
    // Windows find the program from the first word of the line. The line is passed through data()
    // because CreateProcessW may write into it.
    if (!CreateProcessW(isBatch(argv[0]) ? cmd.c_str() : nullptr, line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, folder.empty() ? nullptr : wideFolder.c_str(), &startup, &info)) {
        child.error_ = unquoted(argv[0]) + ": " + windows::lastErrorText();
        return child;
    }
    CloseHandle(info.hThread);
    child.pid_ = static_cast<int>(info.dwProcessId);
    // Closing the handle does not end the program; it stays open until the last copy goes because
    // poll() waits on it.
    child.process_ = std::shared_ptr<void>(info.hProcess, CloseHandle);
    return child;
}

std::optional<int> ChildProcess::poll()
{
    if (status_ || !process_)
        return status_;
    DWORD code = 0;
    // The wait comes first because a running program also has an exit code, STILL_ACTIVE (259),
    // which could be mistaken for a real one.
    if (WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process_.get(), &code))
        status_ = static_cast<int>(code);
    return status_;
}

} // namespace lanque
