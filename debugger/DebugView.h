#pragma once

#include "ValueTree.h"

#include <string>
#include <vector>

namespace lanque {

// What the program does between two stops, as far as the system tells.
enum class ProgramActivity { Unknown, Computing, WaitingForInput };

// What a window draws for the debugger, as plain data. Lines count from 1.
struct DebugView {
    bool active = false;        // a session is on: the text is read-only
    bool stopped = false;       // the program waits: the step commands work
    int currentLine = 0;        // the line it stopped at in the student's text; 0: none
    std::string status;         // why it stopped, or what went wrong (Chinese)
    std::vector<int> breakpointLines;   // where gdb put each breakpoint (moved to code)
    std::vector<ValueRow> variables;    // of the selected frame, arguments first
    std::vector<ValueRow> watches;
    std::vector<std::string> frames;    // innermost first: "函数名  第 N 行"
    int selectedFrame = 0;
};

} // namespace lanque
