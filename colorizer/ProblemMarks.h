#pragma once

#include "EditorLink.h"

#include <cstdint>
#include <unordered_map>

namespace lanque {

// Marks the places of compile problems in a Scintilla editor: a symbol in
// a margin of its own on each line and a squiggly underline at the spot.
// Scintilla keeps both in place as the text is edited. Qt-free: it reaches
// the editor only through its messages.
// Columns are byte columns of the document (UTF-8): a place g++ named in a
// source of another code page is turned into one first (diagnoseCompile).
class ProblemMarks {
public:
    static constexpr int kErrorMarker = 20, kWarningMarker = 21;
    static constexpr int kErrorIndicator = 8, kWarningIndicator = 9;
    static constexpr int kMargin = 2;
    static constexpr int kMarginWidth = 14;

    // Defines the symbols, underlines and the margin; once, before add().
    void attach(EditorLink editor);
    // Marks line and byte column (both from 1); returns a handle for
    // positionOf(), -1 when the line is not in the document.
    int add(int line, int column, bool error);
    // Removes every mark and hides the margin.
    void clear();
    // The document position the mark now stands for, on the line its symbol
    // is on now: the column it was given while that lies at an underline,
    // else the start of the underline nearest to it (text before it on the
    // line changed), else the column; -1 when the mark is gone.
    intptr_t positionOf(int handle) const;

private:
    struct Span {
        intptr_t start = 0;
        intptr_t end = 0;
    };
    Span spanAt(int line, int column) const;
    intptr_t clampedPosition(int line, int column) const;
    intptr_t nearestUnderline(int line, intptr_t target) const;

    EditorLink editor_;
    std::unordered_map<int, int> columns_;   // by handle
};

} // namespace lanque
