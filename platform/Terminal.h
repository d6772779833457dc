#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lanque {

// How the editor shows a script it runs: the command put before the
// script's path, so the terminal window stays until the script has ended;
// an empty prefix runs the script attached to the editor's own streams.
struct TerminalChoice {
    std::vector<std::string> prefix;
};

// Chooses the terminal. `setting` is set.ini's [run] terminal when present:
// a command the script's path is appended to, empty for attached. Without
// it, the first installed of a fixed list of terminals, each with the
// arguments that keep it in the foreground; with no display, attached.
// `installed` tells whether a program name is found on PATH; `realName`
// the file name of what it really is, links followed (x-terminal-emulator
// is a link to the system's chosen terminal: one the list knows is started
// as the list starts it, so xterm gets its Chinese font either way).
TerminalChoice chooseTerminal(const std::optional<std::string> &setting, bool haveDisplay,
                              const std::function<bool(const std::string &)> &installed,
                              const std::function<std::string(const std::string &)> &realName = {});

// Whether a program of that name is an executable file on PATH.
bool isOnPath(const std::string &program);
// Its path on PATH; empty when it is not there.
std::string pathOf(const std::string &program);
// The file name of the program found on PATH with every link followed
// ("lxterm" for x-terminal-emulator on Debian with only xterm); empty when
// it is not there.
std::string realProgramName(const std::string &program);
// Whether an X11 or Wayland display is there to open windows on.
bool haveDisplay();
// Splits a command line into words at blanks; single or double quotes group.
std::vector<std::string> splitCommand(const std::string &command);

} // namespace lanque
