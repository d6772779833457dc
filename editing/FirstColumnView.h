#pragma once

#include "EditorLink.h"

namespace lanque {

// Keeps the start of the lines in view. The edit box has no scroll bars, so
// a view left scrolled sideways (by an undo or a redo that put the caret far
// right, or by a text put back while the box was still narrow) would hide
// the first columns with nothing to show it. After such a change, and when
// the box is resized, the view goes back to the first column unless the
// caret would then be out of sight.
class FirstColumnView {
public:
    void Init(EditorLink editor) { editor_ = editor; }
    // The editor's SCN_MODIFIED: an undo or a redo brings the view back at
    // the next update.
    void notifyModified(int modificationType);
    // The editor's SCN_UPDATEUI.
    void update();
    // Brings the view back now (the box was resized, a text was put back).
    void showFirstColumn();

private:
    EditorLink editor_;
    bool pending_ = false;
};

} // namespace lanque
