/*
 * Starts the compiler as a child process, collects what it prints through a pipe and then fetches
 * its exit code. The order of closing, reading and waiting in runCompiler is what keeps the two
 * processes from blocking each other.
 */
#include "CompilerRun.h"

#include <windows.h>

namespace lanque {

namespace {

HANDLE emptyInput()
{
    // The TRUE makes the handle inheritable, without which the child could not use it as its
    // standard input.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

bool start(const std::string &line, HANDLE in, HANDLE out, PROCESS_INFORMATION &process)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = out;
    // CreateProcess takes the command line as a writable buffer, so it gets a copy.
    std::string writable = line;
    return CreateProcessA(nullptr, writable.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process);
}

std::string readToEnd(HANDLE pipe)
{
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

} // namespace

CompilerRun runCompiler(const CompileCommand &command)
{
    for (const auto &[name, value] : command.environment)
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    CompilerRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return run;
    // The child needs only the write end; the read end is kept out of what it inherits.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE in = emptyInput();
    PROCESS_INFORMATION process{};
    run.started = start(windowsCommandLine(command.argv), in, writeEnd, process);
    // Closed before reading: while this process holds a write end the pipe never reports its end,
    // and readToEnd would wait forever.
    CloseHandle(writeEnd);
    CloseHandle(in);
    if (run.started) {
        // Read before waiting, because a child that fills the pipe's buffer stops until someone
        // reads, and would then never exit.
        run.output = readToEnd(readEnd);
        if (process.hProcess) {
            WaitForSingleObject(process.hProcess, INFINITE);
            GetExitCodeProcess(process.hProcess, &run.exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    CloseHandle(readEnd);
    return run;
}

} // namespace lanque
