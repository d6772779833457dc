#pragma once

namespace lanque {

// The lines changed since the colouring last ran, kept as one range that
// follows the document's line numbers as lines are inserted and removed. A
// range is cheap and exact for the usual single edit; edits far apart make
// it cover the lines between them too, which costs time, never correctness.
class DirtyLines {
public:
    struct Range {
        int first = -1;
        int last = -1;
        bool fromUndoRedo = false;   // some change in it came from undo or redo
    };

    // A change at `line` that added linesAdded lines after it (negative: removed).
    void markChanged(int line, int linesAdded, bool fromUndoRedo);
    void markAll(int lineCount);
    bool empty() const { return range_.first < 0; }
    // The range so far, leaving this empty.
    Range take();

private:
    void shift(int line, int linesAdded);

    Range range_;
};

} // namespace lanque
