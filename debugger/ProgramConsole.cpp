/*
 * Opens a terminal window for the debugged program and finds out which terminal device it has.
 * open starts a shell script in the window; the script writes its device name into a file, and tty
 * reads it from there, giving an empty text until it has arrived. The same file keeps the window
 * open: close removes it and the script ends. activityOf and editorTty need no open console.
 */
#include "ProgramConsole.h"

#include "FileRead.h"
#include "LaunchSteps.h"
#include "RunPlan.h"

#include <cstdio>
#include <utility>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace lanque {

std::string ProgramConsole::script(const std::string &ttyFile)
{
    // The name is written to the .part file and then moved, so tty() never reads half a name. If
    // tty fails, the move is skipped, the loop finds no file and the script ends at once.
    std::string file = quoteForSh(ttyFile), part = quoteForSh(ttyFile + ".part");
    return "printf '\\033]0;" + std::string(kConsoleTitle) + "\\007'\n"
           "echo '调试中：程序的输入和输出都在这个窗口里。'\n"
           "tty > " + part + " && mv " + part + " " + file + "\n"
           "while [ -e " + file + " ]; do sleep 1; done\n";
}

bool ProgramConsole::open(const TerminalChoice &terminal, const std::string &pathStem, std::string &problem)
{
    close();
    std::string scriptPath = pathStem + "-console.sh";
    std::string file = pathStem + "-console.tty";
    // An old file has to go before the script starts, or tty() could return the device of an
    // earlier window.
    if (!launch::removeOld(file, problem) || !launch::writeFresh(scriptPath, script(file), 0700, problem))
        return false;
    terminal_ = launch::startShown(terminal, {"/bin/sh", scriptPath}, "终端", problem);
    if (!terminal_.started())
        return false;
    // Set only once the terminal has started; after a failure tty() stays empty.
    ttyFile_ = file;
    return true;
}

std::string ProgramConsole::tty() const
{
    if (ttyFile_.empty())
        return {};
    FileRead read = readRegularFile(ttyFile_, 4096);
    std::string name = read.ok() ? read.bytes : std::string();
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    // Refuses other texts, such as the message tty prints when its input is no terminal.
    return name.rfind("/dev/", 0) == 0 ? name : std::string();
}

void ProgramConsole::close()
{
    // The script looks once a second, so the window may stay that much longer.
    if (!ttyFile_.empty())
        std::remove(ttyFile_.c_str());
    ttyFile_.clear();
    // An empty ChildProcess takes the place of the old one, leaving the object ready for another
    // open.
    ChildProcess::reapWhenEnded(std::exchange(terminal_, ChildProcess()));
}

// /proc/PID/syscall: "running", or the call's number and its arguments in
// hexadecimal ("0 0x0 0x…" for read on descriptor 0).
ProgramActivity ProgramConsole::activityOf(int pid)
{
    if (pid <= 0)
        return ProgramActivity::Unknown;
    FileRead read = readRegularFile("/proc/" + std::to_string(pid) + "/syscall", 4096);
    if (!read.ok() || read.bytes.empty())
        return ProgramActivity::Unknown;
    std::istringstream words(read.bytes);
    std::string call, firstArgument;
    words >> call >> firstArgument;
    // Only a read on descriptor 0 counts as waiting for input; "running" and other calls, a sleep
    // for instance, count as computing. SYS_read supplies the number because it differs between
    // processor types.
    bool readsInput = call == std::to_string(SYS_read) && firstArgument == "0x0";
    return readsInput ? ProgramActivity::WaitingForInput : ProgramActivity::Computing;
}

std::string ProgramConsole::editorTty()
{
    const char *name = isatty(STDIN_FILENO) ? ttyname(STDIN_FILENO) : nullptr;
    return name ? name : "/dev/null";
}

} // namespace lanque
