#pragma once

#include "EditorLink.h"

#include <string>

namespace lanque {

// The line-number margin, as wide as the highest line number needs at the
// editor's zoom, and never narrower than it starts (two digits), so the
// first digits of a long text's numbers are never cut off.
class NumberMargin {
public:
    static constexpr int kMinWidth = 24;   // pixels at 96 DPI
    static constexpr int kPadding = 8;     // beside the digits, at 96 DPI

    // Binds the editor's margin 1 and the window's DPI, and fits it.
    void Init(EditorLink editor, int dpi);
    // Widens or narrows the margin when the number of digits or the zoom
    // has changed since the last fit; cheap otherwise.
    void fit();

private:
    int scaled(int pixels) const;
    int widthFor(int digits) const;

    EditorLink editor_;
    int dpi_ = 96;
    int digits_ = 0;
    int zoom_ = 0;
};

} // namespace lanque
