#pragma once

#include "ChildProcess.h"
#include "DebugView.h"
#include "Terminal.h"

#include <string>

namespace lanque {

// The console a debugged program reads and writes on Linux: a terminal
// window running a short script that writes the name of its terminal into
// a file and then waits while that file is there. gdb is given that
// terminal (as the program's standard streams); removing the file closes
// the window.
// Windows needs none (gdb's new-console gives the program its own).
class ProgramConsole {
public:
    ProgramConsole() = default;
    ~ProgramConsole() { close(); }
    ProgramConsole(const ProgramConsole &) = delete;
    ProgramConsole &operator=(const ProgramConsole &) = delete;

    // The script's text for the file it reports into (sh).
    static std::string script(const std::string &ttyFile);

    // Opens the terminal with the script; its files are pathStem followed
    // by "-console.sh" and "-console.tty". False with a message (Chinese)
    // when it cannot start.
    bool open(const TerminalChoice &terminal, const std::string &pathStem, std::string &problem);
    // The terminal's name once the script has written it; empty before.
    std::string tty() const;
    // Lets the script end, which closes the window; the terminal is reaped
    // once it has ended.
    void close();

    // The terminal a program gets without a console window: the editor's
    // own when it has one, else none (/dev/null).
    static std::string editorTty();
    // What the debugged program with that process id is doing while it
    // runs: Linux reads the system call it waits in (a read of its
    // standard input is a wait for the student's typing); Windows cannot
    // tell (Unknown).
    static ProgramActivity activityOf(int pid);

private:
    std::string ttyFile_;
    ChildProcess terminal_;
};

} // namespace lanque
