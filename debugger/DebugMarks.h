#pragma once

#include "EditorLink.h"
#include "KeptMarks.h"

#include <vector>

namespace lanque {

// The debugger's marks in an edit box, through Scintilla messages: a red
// dot per breakpoint and an arrow with a tinted line where the program
// stopped, in a margin of their own that takes clicks. Markers move with
// the lines they are on, so breakpoints follow edits. Lines count from 1.
class DebugMarks {
public:
    static constexpr int kBreakpointMarker = 22, kArrowMarker = 23, kLineMarker = 24;
    static constexpr int kMargin = 3;
    static constexpr int kMarginWidth = 16;

    void attach(EditorLink editor);
    // Sets or clears the dot on a line; false for a line the text lacks.
    bool toggle(int line);
    // The lines with a dot, in order.
    std::vector<int> breakpoints() const;
    // The dots exactly on these lines.
    void setBreakpoints(const std::vector<int> &lines);
    // The breakpoints saved and opened with the text, and kept with its
    // recovery, from now on.
    void keepWith(KeptMarks &kept);
    // The arrow and the tint on that line, scrolled into view; 0 removes them.
    void showCurrent(int line);
    int currentLine() const;

private:
    EditorLink editor_;
};

} // namespace lanque
