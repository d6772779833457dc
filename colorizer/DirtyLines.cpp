/*
 * Keeps one line range current across edits: a change first renumbers the stored ends, then widens
 * the range over the changed lines, until take() hands it out and resets it.
 */
#include "DirtyLines.h"

#include <algorithm>

namespace lanque {

void DirtyLines::shift(int line, int linesAdded)
{
    auto moved = [&](int n) { return n > line ? std::max(line, n + linesAdded) : n; };
    range_.first = moved(range_.first);
    range_.last = moved(range_.last);
}

void DirtyLines::markChanged(int line, int linesAdded, bool fromUndoRedo)
{
    int lastChanged = line + std::max(0, linesAdded);
    if (empty()) {
        range_ = {line, lastChanged, fromUndoRedo};
        return;
    }
    shift(line, linesAdded);
    range_.first = std::min(range_.first, line);
    range_.last = std::max(range_.last, lastChanged);
    range_.fromUndoRedo = range_.fromUndoRedo || fromUndoRedo;
}

void DirtyLines::markAll(int lineCount)
{
    markChanged(0, 0, false);
    range_.last = std::max(range_.last, lineCount - 1);
}

DirtyLines::Range DirtyLines::take()
{
    Range taken = range_;
    range_ = Range{};
    return taken;
}

} // namespace lanque
