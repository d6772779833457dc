#pragma once

#include "ScriptForm.h"

#include <string>
#include <utility>
#include <vector>

namespace lanque {

// What 检查运行 adds to the compile, as data.
// Posix: AddressSanitizer and UndefinedBehaviorSanitizer stopping at the
// first finding, libstdc++'s debug mode (checked [] with the index and the
// size), debug information and frame pointers for the stack the report
// gives, no optimisation so the lines are the student's.
// Windows (MinGW has no AddressSanitizer runtime): UndefinedBehaviorSanitizer
// as a trap (an illegal instruction, 0xC000001D) and libstdc++'s assertions;
// an integer division by zero is left to the processor, whose own fault
// (0xC0000094) tells it apart from the trap's overflow without a debugger.
std::vector<std::string> checkFlags(ScriptForm form);

// Variables the checked program runs with: the sanitizers' report goes to
// its standard error, with a stack, and ends the program with SIGABRT (so
// its status says it crashed); an abort (assert, uncaught exception, debug
// mode) also prints a stack; leaks are not reported (beginners' programs
// rarely free what they allocate, and it does them no harm).
std::vector<std::pair<std::string, std::string>> checkEnvironment(ScriptForm form);

// CPU seconds a checked program may use before it is stopped as a likely
// endless loop (set.ini [run] checkseconds changes it).
inline constexpr int kCheckCpuSeconds = 10;

} // namespace lanque
