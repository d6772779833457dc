// Windows form: CreateProcessW with anonymous pipes; reads poll the pipe
// with PeekNamedPipe so nothing blocks longer than the wait given.
#include "GdbProcess.h"
#include "WindowsText.h"

#include <windows.h>

namespace lanque {

// Owns the process handle and our ends of the two pipes. A null handle means not held, which the
// destructor and the methods below test before use.
struct GdbProcess::Impl {
    HANDLE process = nullptr;
    HANDLE input = nullptr;     // gdb's standard input
    HANDLE output = nullptr;    // gdb's standard output and error
    std::string partial;

    // gdb leaves at the end of its input, ending the program it debugs;
    // one that has not left after a second is ended.
    ~Impl()
    {
        // The input is closed before the wait, since its end is what tells gdb to leave; otherwise
        // the full second would pass each time. Closing the output keeps gdb from hanging on a
        // full pipe nobody reads.
        if (input)
            CloseHandle(input);
        if (output)
            CloseHandle(output);
        // process is still null when CreateProcessW failed, and then there is nothing to wait for
        // or end.
        if (process && WaitForSingleObject(process, 1000) != WAIT_OBJECT_0)
            TerminateProcess(process, 1);
        if (process)
            CloseHandle(process);
    }
};

GdbProcess::GdbProcess() = default;
GdbProcess::~GdbProcess() = default;
GdbProcess::GdbProcess(GdbProcess &&) noexcept = default;
GdbProcess &GdbProcess::operator=(GdbProcess &&) noexcept = default;

namespace {

// The words quoted for the C run-time's reading of a command line.
std::wstring commandLine(const std::vector<std::string> &argv)
{
    std::wstring line;
    for (const std::string &word : argv) {
        std::wstring wide = windows::wideFromAnsi(word);
        // An empty word counts as not plain, so it becomes a pair of quotes and is not lost as an
        // argument. The words gdb and C:\my dir\a.exe give: gdb "C:\my dir\a.exe".
        bool plain = !wide.empty() && wide.find_first_of(L" \t\"") == std::wstring::npos;
        line += (line.empty() ? L"" : L" ") + (plain ? wide : L"\"" + wide + L"\"");
    }
    return line;
}

// gdb's environment: the editor's with the launch's variables set.
std::wstring environmentBlock(const GdbProcess::Launch &launch)
{
    // The block is a row of NAME=value strings, each closed by a null character, with one more
    // null after the last. The loop walks the editor's own block in the same form and stops at the
    // empty string that ends it.
    std::wstring block;
    wchar_t *strings = GetEnvironmentStringsW();
    for (const wchar_t *entry = strings; *entry; entry += wcslen(entry) + 1) {
        std::wstring text(entry);
        bool replaced = false;
        // The = belongs to the compared prefix: setting TERM drops the entry TERM=xterm but keeps
        // TERMINFO=x.
        for (const auto &[name, value] : launch.environment)
            replaced = replaced || text.rfind(windows::wideFromAnsi(name + "="), 0) == 0;
        if (!replaced)
            block += text + L'\0';
    }
    FreeEnvironmentStringsW(strings);
    for (const auto &[name, value] : launch.environment)
        block += windows::wideFromAnsi(name + "=" + value) + L'\0';
    return block + L'\0';
}

} // namespace

GdbProcess GdbProcess::start(const Launch &launch)
{
    GdbProcess process;
    // CreatePipe makes both ends of a pipe inheritable with this; gdb needs that for its own two
    // ends.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, ourIn = nullptr, ourOut = nullptr, childOut = nullptr;
    if (launch.argv.empty() || !CreatePipe(&childIn, &ourIn, &inherit, 0) ||
        !CreatePipe(&ourOut, &childOut, &inherit, 0)) {
        process.error_ = "无法启动调试器 gdb。";
        return process;
    }
    // Our ends must not pass to gdb. With a copy of ourIn in its own hands, gdb would never see
    // its input end when the destructor closes ours.
    SetHandleInformation(ourIn, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(ourOut, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = childOut;
    PROCESS_INFORMATION info{};
    // Both strings stay in named variables because CreateProcessW takes writable buffers and may
    // change the command line in place. CREATE_UNICODE_ENVIRONMENT tells it that the block holds
    // wide characters.
    std::wstring line = commandLine(launch.argv);
    std::wstring environment = environmentBlock(launch);
    BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                  CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                                  &startup, &info);
    // gdb has its own copies by now. If the editor kept childOut open, the peek in readLines would
    // not fail after gdb's end and running() would stay true.
    CloseHandle(childIn);
    CloseHandle(childOut);
    process.impl_ = std::make_unique<Impl>();
    process.impl_->input = ourIn;
    process.impl_->output = ourOut;
    // The Impl took over our pipe ends just before, so the reset closes them on this path.
    if (!started) {
        process.impl_.reset();
        process.error_ = "无法启动调试器 gdb.exe：" + windows::lastErrorText();
        return process;
    }
    // Only the process handle is needed later, for the wait in the destructor; the thread handle
    // would leak if left open.
    CloseHandle(info.hThread);
    process.impl_->process = info.hProcess;
    return process;
}

bool GdbProcess::running() const { return impl_ && impl_->output; }

void GdbProcess::send(const std::string &line)
{
    if (!impl_ || !impl_->input)
        return;
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(impl_->input, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::vector<std::string> GdbProcess::readLines(int waitMs)
{
    std::vector<std::string> lines;
    // The deadline is fixed before the loop, so output that brings only part of a line does not
    // start the wait anew.
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitMs);
    while (running() && lines.empty()) {
        DWORD available = 0;
        // The peek fails once gdb's end of the pipe is closed and the output is used up; closing
        // our end makes running() false.
        if (!PeekNamedPipe(impl_->output, nullptr, 0, nullptr, &available, nullptr)) {
            CloseHandle(impl_->output);
            impl_->output = nullptr;
            break;
        }
        // ReadFile on an empty pipe would block, so the loop looks again every 10 ms until the
        // deadline. With a waitMs of 0 it looks once and leaves.
        if (available == 0) {
            if (GetTickCount64() >= deadline)
                break;
            Sleep(10);
            continue;
        }
        std::string buffer(available, '\0');
        DWORD got = 0;
        ReadFile(impl_->output, buffer.data(), available, &got, nullptr);
        // Only the got bytes count. Text after the last line end stays in partial and is completed
        // by a later read.
        impl_->partial.append(buffer, 0, got);
        for (size_t end; (end = impl_->partial.find('\n')) != std::string::npos;) {
            lines.push_back(impl_->partial.substr(0, end));
            impl_->partial.erase(0, end + 1);
        }
    }
    return lines;
}

void GdbProcess::kill(int programPid)
{
    // The program is ended before gdb. When it cannot be opened, for instance because it has
    // already gone, the handle is null and only gdb is ended.
    if (HANDLE program = programPid > 0 ? OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(programPid)) : nullptr) {
        TerminateProcess(program, 1);
        CloseHandle(program);
    }
    impl_.reset();
}

} // namespace lanque
