#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lanque {

// Everything a window shows about a debugging session, as plain data.
// Lines count from 1 as gdb does; texts are UTF-8.

// A breakpoint the user set on `line`; gdb puts it on `actualLine`, the
// first line with code at or after it (0 until gdb has answered).
struct Breakpoint {
    int line = 0;
    int actualLine = 0;
    int number = 0;             // gdb's number; 0 while not set
    std::string error;          // why gdb refused it, in Chinese; empty when set
};

enum class StopKind {
    None,           // not stopped yet
    Start,          // at the first line of main
    Breakpoint,
    Step,           // a step over or into ended
    Finish,         // stepped out of a function
    Cursor,         // reached the line of run to cursor
    Exited,         // the program ended
    Crashed,        // a run-time error stopped it (it can still be inspected)
    Killed,         // the run-time error ended it
    Interrupted,
};

struct StopInfo {
    StopKind kind = StopKind::None;
    std::string file;           // full path gdb gives, empty outside the program's code
    int line = 0;
    std::string function;
    std::optional<int> exitCode;
    std::string signal;         // SIGSEGV...
    std::string returnValue;    // after stepping out: the function's result
    std::string message;        // why it stopped, in Chinese
};

struct Frame {
    int level = 0;
    std::string function;
    std::string file;           // full path; empty in code without debugging information
    int line = 0;
};

// An argument or local of the selected frame, or a watch expression.
struct Variable {
    std::string name;
    std::string type;
    std::string value;          // gdb's text: containers by their contents; an error in Chinese
    bool argument = false;
    bool changed = false;       // differs from the value at the last stop (same function)
    bool error = false;         // the value could not be read
};

enum class DebugPhase { Idle, Starting, Running, Stopped, Ended };

struct DebugState {
    DebugPhase phase = DebugPhase::Idle;
    StopInfo stop;
    std::vector<Breakpoint> breakpoints;
    std::vector<Frame> frames;          // innermost first
    int selectedFrame = 0;
    std::vector<Variable> variables;    // of the selected frame: arguments first
    std::vector<Variable> watches;
    std::string notice;                 // the last refusal or gdb error, in Chinese
};

} // namespace lanque
