#include "ProgramConsole.h"

namespace lanque {

// On Windows gdb gives the program a console of its own; nothing is opened.

std::string ProgramConsole::script(const std::string &) { return {}; }

bool ProgramConsole::open(const TerminalChoice &, const std::string &, std::string &) { return true; }

std::string ProgramConsole::tty() const { return {}; }

void ProgramConsole::close() {}

std::string ProgramConsole::editorTty() { return {}; }

ProgramActivity ProgramConsole::activityOf(int) { return ProgramActivity::Unknown; }

} // namespace lanque
