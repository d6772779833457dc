/*
 * Turns the stop records and error messages gdb sends into plain Chinese sentences. describeStop
 * settles the kind of stop, copies the frame, signal and return value fields, and builds the
 * message last, because messageOf reads the fields filled in before it. Signals and known errors
 * are looked up in two fixed tables, with a general sentence for whatever is in neither. Nothing
 * is kept between calls: the last action and the temporary breakpoints' numbers come from the
 * caller.
 */
#include "StopReason.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace lanque {

namespace {

struct SignalText {
    std::string_view name;
    std::string_view text;
};

// Run-time errors by signal; Windows' gdb names its exceptions the same way.
constexpr std::array kSignals = {
    SignalText{"SIGSEGV", "程序访问了不能访问的内存（段错误）。常见原因：数组下标越界、使用了空指针或已释放的指针、"
                          "递归太深把栈用完了。"},
    SignalText{"SIGFPE", "算术运算出错，最常见的是整数除以 0 或对 0 取余。"},
    SignalText{"SIGABRT", "程序自己中止了运行（abort）。常见原因：assert 检查没有通过、抛出的异常没有被 catch、"
                          "内存被破坏。"},
    SignalText{"SIGILL", "程序执行了非法指令，常见原因是函数没有写 return 却使用了它的返回值，或者内存被破坏。"},
    SignalText{"SIGBUS", "程序访问内存的方式出错（总线错误），常见原因是使用了无效的指针。"},
    SignalText{"SIGINT", "程序被暂停了。"},
};

struct ErrorText {
    std::string_view gdbText;   // a part of gdb's message
    std::string_view text;      // %1: the first name in quotes in gdb's message
};

// Searched from the top, and the first fragment found in the message wins, so a narrower fragment
// has to stand above a wider one it contains.
constexpr std::array kErrors = {
    ErrorText{"not meaningful in the outermost frame", "已经在最外层的 main 函数里，没有可以跳出的函数。"},
    ErrorText{"No symbol", "这里没有叫 %1 的变量或函数。"},
    ErrorText{"The program is not being run", "程序没有在运行。"},
    ErrorText{"No line", "这一行之后已经没有代码，断点无法设置在这里。"},
    ErrorText{"Cannot access memory", "无法读取这块内存，指针可能是空的或者已经无效。"},
    ErrorText{"A syntax error", "表达式写得不对，gdb 看不懂。"},
};

int lineOf(const MiValue *frame) { return frame ? frame->integer("line") : 0; }

// gdb writes an exit code in octal ("03").
int exitCodeOf(const std::string &text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 8)); }

StopKind kindOf(const MiValue &stopped, DebugAction action, int startBreakpoint, int cursorBreakpoint)
{
    std::string reason = stopped.str("reason");
    // -1 for a record without a number, so that it cannot equal the 0 that stands for no temporary
    // breakpoint.
    int number = stopped.integer("bkptno", -1);
    if (reason == "exited-normally" || reason == "exited")
        return StopKind::Exited;
    if (reason == "exited-signalled")
        return StopKind::Killed;
    if (reason == "signal-received")
        return stopped.str("signal-name") == "SIGINT" ? StopKind::Interrupted : StopKind::Crashed;
    // The two temporary breakpoints are tested before the general case below, which would
    // otherwise report them as ordinary ones.
    if (reason == "breakpoint-hit" && number == startBreakpoint)
        return StopKind::Start;
    if (reason == "breakpoint-hit" && number == cursorBreakpoint)
        return StopKind::Cursor;
    if (reason == "breakpoint-hit")
        return StopKind::Breakpoint;
    if (reason == "function-finished")
        return StopKind::Finish;
    if (reason == "location-reached")
        return StopKind::Cursor;
    // Other reasons, such as end-stepping-range, are told apart by the last action: after Start
    // the stop is a start, after anything else a step.
    return action == DebugAction::Start ? StopKind::Start : StopKind::Step;
}

std::string lineText(int line) { return "第 " + std::to_string(line) + " 行"; }

std::string messageOf(const StopInfo &stop, const std::string &meaning)
{
    std::string at = stop.line > 0 ? lineText(stop.line) : "没有源代码的地方（" + stop.function + "）";
    switch (stop.kind) {
    case StopKind::Start: return "开始调试：停在 main 函数的" + at + "。";
    case StopKind::Breakpoint: return "停在断点：" + at + "。";
    case StopKind::Step: return "单步：" + at + "。";
    case StopKind::Finish:
        return "已跳出函数，回到" + at + (stop.returnValue.empty() ? "。" : "，函数返回 " + stop.returnValue + "。");
    case StopKind::Cursor: return "运行到光标处：" + at + "。";
    case StopKind::Exited: return "程序结束（返回值 " + std::to_string(stop.exitCode.value_or(0)) + "）。";
    case StopKind::Crashed: return "运行错误，停在" + at + "：" + explainSignal(stop.signal, meaning);
    case StopKind::Killed: return "程序因运行错误而结束：" + explainSignal(stop.signal, meaning);
    case StopKind::Interrupted: return "程序暂停在" + at + "。";
    case StopKind::None: break;
    }
    return {};
}

} // namespace

StopInfo describeStop(const MiValue &stopped, DebugAction lastAction, int startBreakpoint, int cursorBreakpoint)
{
    StopInfo stop;
    stop.kind = kindOf(stopped, lastAction, startBreakpoint, cursorBreakpoint);
    const MiValue *frame = stopped.find("frame");
    stop.file = frame ? frame->str("fullname") : std::string();
    stop.line = stop.file.empty() ? 0 : lineOf(frame);
    stop.function = frame ? frame->str("func") : std::string();
    stop.signal = stopped.str("signal-name");
    stop.returnValue = stopped.str("return-value");
    // The code is read as octal: "012" gives 10, and an empty text gives 0.
    if (stop.kind == StopKind::Exited)
        stop.exitCode = exitCodeOf(stopped.str("exit-code"));
    stop.message = messageOf(stop, stopped.str("signal-meaning"));
    return stop;
}

std::string explainSignal(const std::string &signalName, const std::string &meaning)
{
    for (const SignalText &known : kSignals)
        if (known.name == signalName)
            return std::string(known.text);
    return "程序收到了信号 " + signalName + (meaning.empty() ? "" : "（" + meaning + "）") + "。";
}

std::string explainGdbError(const std::string &message)
{
    for (const ErrorText &known : kErrors) {
        if (message.find(known.gdbText) == std::string::npos)
            continue;
        std::string text(known.text);
        // In: No symbol "cnt" in current context. the name is cnt. Without a quote, open is npos
        // and open + 1 wraps to 0, so the second search fails as well and the name stays empty.
        size_t open = message.find('"'), close = message.find('"', open + 1);
        std::string name = close != std::string::npos ? message.substr(open + 1, close - open - 1) : "";
        if (size_t at = text.find("%1"); at != std::string::npos)
            text.replace(at, 2, name);
        return text;
    }
    return "gdb 报告：" + message;
}

} // namespace lanque
