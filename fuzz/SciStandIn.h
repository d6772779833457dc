#pragma once

#include "EditorLink.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lanque::fuzz {

// A small in-process stand-in for a Scintilla editor, for fuzzing the Qt-free
// colouring core without a window: a byte document with one style per byte,
// line ends CR, LF and CR LF, answering the messages the colouriser sends.
// Every change is reported to the listener as SCN_MODIFIED would be. A
// message it does not know, or a position or line out of range, stops the
// process with a message: either is a fault in the caller or a gap here.
class SciStandIn {
public:
    using Listener = std::function<void(int position, int modificationType, int linesAdded, int length)>;

    explicit SciStandIn(std::string text = {});

    EditorLink link();
    void setListener(Listener listener) { listener_ = std::move(listener); }

    const std::string &text() const { return text_; }
    unsigned char styleAt(size_t position) const { return styles_[position]; }
    int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    int lineStart(int line) const;
    // End of the line's text, its line end excluded.
    int lineEnd(int line) const;

    // An edit as the user makes it; flags are added to the notification.
    void replace(int start, int end, std::string_view text, int extraFlags = 0);

private:
    static intptr_t direct(intptr_t self, unsigned message, uintptr_t wParam, intptr_t lParam);
    intptr_t handle(unsigned message, uintptr_t wParam, intptr_t lParam);
    intptr_t handleText(unsigned message, uintptr_t wParam, intptr_t lParam, bool &known);
    intptr_t handleLines(unsigned message, uintptr_t wParam, intptr_t lParam, bool &known);
    void findLines();
    int lineFromPosition(int position) const;
    void checkPosition(intptr_t position) const;
    void checkLine(intptr_t line) const;

    std::string text_;
    std::vector<unsigned char> styles_;
    std::vector<int> lineStarts_;
    int targetStart_ = 0;
    int targetEnd_ = 0;
    int stylingAt_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    int undoDepth_ = 0;
    Listener listener_;
};

} // namespace lanque::fuzz
