/*
 * Turns a raw exit status into a ProgramEnd and words it for the reader. Two constant tables, one
 * per system, are the single source of causes: exitCauses hands them to the script builders, and
 * explainExit searches them here. A run held to a CPU limit has its status passed through
 * statusAfterCpuLimit before it is explained, so that the right row is found.
 */
#include "ExitStatus.h"

#include <array>

namespace lanque {

namespace {

// The sentences are also pasted into run scripts, inside single quotes for sh and expanded by echo
// in cmd, so they must hold no single quote, percent sign or bare &, |, < or >.
constexpr const char *kBadMemory = "访问了不该访问的内存：常见原因是数组下标越界、空指针或野指针";
constexpr const char *kDivideByZero = "整数除以 0 或对 0 取余";
constexpr const char *kAborted = "程序自己中止了：assert 失败、未捕获的异常、at() 越界…";
constexpr const char *kCtrlC = "被 Ctrl+C 结束";
// Both tables use this same constant, and ranOutOfCpuTime recognises the cause by its text.
constexpr const char *kCpuUsedUp = "用完了允许的 CPU 时间，可能是死循环";

constexpr std::array kPosixCauses{
    ExitCause{128 + 11, "SIGSEGV", kBadMemory},
    ExitCause{128 + 8, "SIGFPE", kDivideByZero},
    ExitCause{128 + 6, "SIGABRT", kAborted},
    ExitCause{128 + 9, "SIGKILL", "被系统结束，多半是内存用完"},
    ExitCause{128 + 7, "SIGBUS", "访问的内存地址无效：指针没有对齐，或读写的文件被截短了"},
    ExitCause{128 + 4, "SIGILL", "执行了非法指令：常见原因是函数漏写了 return，或栈上的数组越界破坏了返回地址"},
    ExitCause{128 + 24, "SIGXCPU", kCpuUsedUp},
    ExitCause{128 + 2, "SIGINT", kCtrlC},
    ExitCause{128 + 15, "SIGTERM", "被结束了（收到了结束信号）"},
};

// Codes are the unsigned values, so a negative status must go through unsignedStatus before it is
// compared.
constexpr std::array kWindowsCauses{
    ExitCause{0xC0000005, "0xC0000005", kBadMemory},
    ExitCause{0xC00000FD, "0xC00000FD", "栈溢出：函数里的数组太大或递归太深：把大数组移到函数外面"},
    ExitCause{0xC0000094, "0xC0000094", kDivideByZero},
    ExitCause{0xC0000095, "0xC0000095", "整数溢出：最小的负数除以了 -1"},
    ExitCause{0xC0000409, "0xC0000409", "程序自己中止了（快速失败）：多半是 abort、未捕获的异常或缓冲区溢出"},
    ExitCause{kWindowsAbortStatus, "3", kAborted},
    ExitCause{0xC000001D, "0xC000001D",
              "执行了非法指令：检查运行发现了未定义行为，多半是整数溢出（算出的数超出了类型的范围），"
              "也可能是数组越界或函数漏写了 return"},
    ExitCause{0xC0000374, "0xC0000374", "堆内存被破坏：常见原因是越界写、重复 delete 或 delete 了不是 new 出来的指针"},
    ExitCause{0xC0000135, "0xC0000135", "找不到程序需要的 DLL（动态链接库）"},
    ExitCause{0xC0000139, "0xC0000139", "程序需要的 DLL 版本不对：找不到其中的函数"},
    ExitCause{0xC000013A, "0xC000013A", kCtrlC},
    ExitCause{1816, "1816", kCpuUsedUp},   // ERROR_NOT_ENOUGH_QUOTA: a job's, or 检查运行's, CPU limit
};

// cmd prints a status as a signed 32-bit number.
long long unsignedStatus(long long code, ScriptForm form)
{
    // Adding 2^32 undoes the sign: -1073741676 becomes 3221225620, which is 0xC0000094. Posix
    // statuses pass unchanged.
    return form == ScriptForm::Windows && code < 0 ? code + (1LL << 32) : code;
}

} // namespace

std::span<const ExitCause> exitCauses(ScriptForm form)
{
    if (form == ScriptForm::Windows)
        return kWindowsCauses;
    return kPosixCauses;
}

ProgramEnd explainExit(long long code, ScriptForm form)
{
    ProgramEnd end;
    end.code = code;
    end.kind = code == 0 ? ProgramEnd::Kind::Success : ProgramEnd::Kind::NonZeroReturn;
    // No code occurs twice in a table, so at most one row matches and the loop needs no break.
    // Without a match, a nonzero status stays a NonZeroReturn with empty name and sentence.
    // end.code keeps the number as it was given, sign included.
    for (const ExitCause &cause : exitCauses(form)) {
        if (cause.code == unsignedStatus(code, form)) {
            end.kind = ProgramEnd::Kind::Crashed;
            end.name = cause.name;
            end.sentence = cause.sentence;
        }
    }
    return end;
}

ProgramEnd explainCheckedExit(long long code, ScriptForm form, bool reportEmpty)
{
    // Mirrors the empty-report test in windowsRunAndTell; change both together, or the console and
    // the editor will tell the same run differently.
    if (form == ScriptForm::Windows && code == kWindowsAbortStatus && reportEmpty)
        return {ProgramEnd::Kind::NonZeroReturn, code, {}, {}};
    return explainExit(code, form);
}

long long statusAfterCpuLimit(long long status, long long cpuMilliseconds, int cpuSeconds)
{
    constexpr long long kKilled = 128 + 9;
    constexpr long long kCpuSignal = 128 + 24;
    // With a limit of 10 seconds, status 137 after 10000 ms becomes 152, but after 9999 ms it
    // stays 137. A limit of 0 or less leaves the status alone.
    return status == kKilled && cpuSeconds > 0 && cpuMilliseconds >= cpuSeconds * 1000LL ? kCpuSignal : status;
}

bool ranOutOfCpuTime(const ProgramEnd &end)
{
    return end.crashed() && end.sentence == kCpuUsedUp;
}

std::string secondsText(long long milliseconds)
{
    // Cuts to hundredths without rounding: 1239 ms gives 1.23, and 50 ms gives 5 hundredths,
    // padded to 0.05.
    long long hundredths = milliseconds / 10;
    std::string fraction = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction;
}

std::string endLine(const ProgramEnd &end, long long milliseconds)
{
    // Keeps the order of pieces that endFormat uses in the scripts. The cause is appended for a
    // crash only, so a plain nonzero return ends with its number.
    std::string line = std::string(end.crashed() ? kCrashedPrefix : kEndedPrefix) + secondsText(milliseconds) +
                       kSecondsThenCode + std::to_string(end.code);
    return end.crashed() ? line + kCauseSeparator + end.sentence : line;
}

} // namespace lanque
