#pragma once

#include "ScriptForm.h"

#include <span>
#include <string>

namespace lanque {

// One way a program can be ended by the system rather than by its own
// return: the status a shell or cmd sees, and what it means for a beginner.
struct ExitCause {
    long long code;         // Posix: 128 + signal; Windows: the NTSTATUS, unsigned
    const char *name;       // SIGSEGV, 0xC0000005
    const char *sentence;   // Chinese, UTF-8
};

// The pieces of the end line, shared by endLine and the run scripts that
// print it: prefix, seconds, kSecondsThenCode, status, then for a crash
// kCauseSeparator and the cause's sentence. The time is the clock's from
// start to end, so it counts the time the program waited for typing: the
// line says so, rather than read as what the program itself took.
inline constexpr const char *kEndedPrefix = "程序已结束，用时 ";
inline constexpr const char *kCrashedPrefix = "程序出错结束，用时 ";
inline constexpr const char *kSecondsThenCode = " 秒（含等待输入的时间），返回值 ";
inline constexpr const char *kCauseSeparator = "：";

inline constexpr long long kWindowsAbortStatus = 3;

// How a program ended, as the run console's end line and the editor tell it.
struct ProgramEnd {
    enum class Kind { Success, NonZeroReturn, Crashed };
    Kind kind = Kind::Success;
    long long code = 0;     // as the shell or cmd printed it
    std::string name;       // the cause's name; empty for a return
    std::string sentence;   // the cause's sentence; empty for a return

    bool crashed() const { return kind == Kind::Crashed; }
};

// The table of causes for one system, in the order the scripts test them.
std::span<const ExitCause> exitCauses(ScriptForm form);

// The status of a program that has ended. Windows statuses are taken in
// both forms cmd prints them (3221225477 and -1073741819).
// Limitation: a program that itself returns 139 on Linux, or 3 on Windows,
// reads as the crash that gives the same status.
ProgramEnd explainExit(long long code, ScriptForm form);

// A checked run's status, its standard error being the checks' report. On
// Windows 3 is both abort's status and a plain `return 3`, and before an
// abort there the report always got why (assert, the library's checks, an
// uncaught exception): with an empty report it reads as a return.
// Limitation: a direct call of abort(), which writes nothing there, reads as
// a return.
ProgramEnd explainCheckedExit(long long code, ScriptForm form, bool reportEmpty);

// Posix: the status of a run held to cpuSeconds of processor time (the soft
// limit sends SIGXCPU, the hard one a second later SIGKILL). A program that
// ignored SIGXCPU ends by SIGKILL having used its time: its status is then
// SIGXCPU's, so it is told as the time used up, not as memory.
// cpuMilliseconds: the processor time the program used.
long long statusAfterCpuLimit(long long status, long long cpuMilliseconds, int cpuSeconds);

// Whether the program was stopped at its limit of processor time (a likely
// endless loop).
bool ranOutOfCpuTime(const ProgramEnd &end);

// The run time the end line shows: seconds with two decimals ("0.12").
std::string secondsText(long long milliseconds);

// The run console's end line:
// "程序已结束，用时 0.12 秒（含等待输入的时间），返回值 0", and for a crash the
// cause's sentence after it.
std::string endLine(const ProgramEnd &end, long long milliseconds);

} // namespace lanque
