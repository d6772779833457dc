/*
 * Shows compile problems in a Scintilla editor as margin symbols with underlines, and later tells
 * where an edited document has moved them. attach() must come first, since it stores the link the
 * other methods send through. add() keeps the given column under the marker's handle; positionOf()
 * asks Scintilla for that marker's present line and uses the column to pick an underline on it.
 * Lines count from 1 here and from 0 in Scintilla, hence each "line - 1".
 */
#include "ProblemMarks.h"

#include <algorithm>
#include <tuple>

namespace lanque {

namespace {

// Scintilla's own message numbers and values for markers and indicators.
enum : unsigned {
    MarkerLineFromHandle = 2017, MarkerDefine = 2040, MarkerSetFore = 2041, MarkerSetBack = 2042,
    MarkerAdd = 2043, MarkerDeleteAll = 2045, IndicSetStyle = 2080, IndicSetFore = 2082,
    GetLength = 2006, GetLineEndPosition = 2136, GetLineCount = 2154,
    PositionFromLine = 2167, SetMarginTypeN = 2240, SetMarginWidthN = 2242, SetMarginMaskN = 2244,
    GetMarginMaskN = 2245, WordEndPosition = 2267, PositionBefore = 2417, PositionAfter = 2418,
    SetIndicatorCurrent = 2500, IndicatorFillRange = 2504, IndicatorClearRange = 2505,
    IndicatorValueAt = 2507, IndicatorEnd = 2509,
};
constexpr int kSymbolMargin = 0, kCircle = 0, kSquiggle = 1;
constexpr intptr_t kRed = 0x2020E0, kOrange = 0x0090F0;   // 0xBBGGRR

// One bit per marker number: bits 20 and 21 give 0x300000.
constexpr int markerMask()
{
    return (1 << ProblemMarks::kErrorMarker) | (1 << ProblemMarks::kWarningMarker);
}

} // namespace

void ProblemMarks::attach(EditorLink editor)
{
    editor_ = editor;
    for (auto [marker, indicator, colour] : {std::tuple{kErrorMarker, kErrorIndicator, kRed},
                                             std::tuple{kWarningMarker, kWarningIndicator, kOrange}}) {
        editor_.send(MarkerDefine, marker, kCircle);
        editor_.send(MarkerSetFore, marker, colour);
        editor_.send(MarkerSetBack, marker, colour);
        editor_.send(IndicSetStyle, indicator, kSquiggle);
        editor_.send(IndicSetFore, indicator, colour);
    }
    editor_.send(SetMarginTypeN, kMargin, kSymbolMargin);
    editor_.send(SetMarginMaskN, kMargin, markerMask());
    // Width 0 keeps the margin hidden until add() has something to show in it.
    editor_.send(SetMarginWidthN, kMargin, 0);
    for (int margin = 0; margin < kMargin; ++margin)   // the other margins draw no problem symbols
        editor_.send(SetMarginMaskN, margin, editor_.send(GetMarginMaskN, margin) & ~markerMask());
}

int ProblemMarks::add(int line, int column, bool error)
{
    // Refused before anything is drawn, so a bad line leaves no underline, symbol or stored column
    // behind.
    if (line < 1 || line > editor_.send(GetLineCount))
        return -1;
    editor_.send(SetMarginWidthN, kMargin, kMarginWidth);
    Span span = spanAt(line, column);
    editor_.send(SetIndicatorCurrent, error ? kErrorIndicator : kWarningIndicator);
    editor_.send(IndicatorFillRange, span.start, span.end - span.start);
    int handle = static_cast<int>(editor_.send(MarkerAdd, line - 1, error ? kErrorMarker : kWarningMarker));
    // Scintilla moves the marker with its line but knows nothing of the column, so that is kept
    // here.
    columns_[handle] = column;
    return handle;
}

void ProblemMarks::clear()
{
    intptr_t length = editor_.send(GetLength);
    for (int indicator : {kErrorIndicator, kWarningIndicator}) {
        // IndicatorClearRange works on the current indicator, so each one is selected before its
        // range is cleared.
        editor_.send(SetIndicatorCurrent, indicator);
        editor_.send(IndicatorClearRange, 0, length);
    }
    editor_.send(MarkerDeleteAll, kErrorMarker);
    editor_.send(MarkerDeleteAll, kWarningMarker);
    editor_.send(SetMarginWidthN, kMargin, 0);
    columns_.clear();
}

intptr_t ProblemMarks::positionOf(int handle) const
{
    auto column = columns_.find(handle);
    // An unknown handle, such as one from before clear(), gives -1 without asking the editor.
    intptr_t line = column == columns_.end() ? -1 : editor_.send(MarkerLineFromHandle, handle);
    if (line < 0)
        return -1;
    return nearestUnderline(static_cast<int>(line) + 1, clampedPosition(static_cast<int>(line) + 1, column->second));
}

intptr_t ProblemMarks::nearestUnderline(int line, intptr_t target) const
{
    // A bestDistance of -1 means no underline seen yet; with none on the line the target itself is
    // returned.
    intptr_t best = target, bestDistance = -1;
    intptr_t start = editor_.send(PositionFromLine, line - 1), end = editor_.send(GetLineEndPosition, line - 1);
    for (int indicator : {kErrorIndicator, kWarningIndicator}) {
        for (intptr_t from = start, runEnd; from < end; from = runEnd) {
            // IndicatorEnd gives the end of the stretch with one value, underlined or not, so the
            // loop hops over gaps as well. The check below ends it when a hop makes no progress.
            runEnd = editor_.send(IndicatorEnd, indicator, from);
            if (runEnd <= from)
                break;
            bool marked = editor_.send(IndicatorValueAt, indicator, from) != 0;
            if (marked && from <= target && target <= runEnd)
                return target;                      // the place is still at its underline
            // Distance is taken to the start of an underline: with underlines at 10-14 and 30-33,
            // target 24 is 14 and 6 away, so 30 wins.
            intptr_t distance = from > target ? from - target : target - from;
            if (marked && (bestDistance < 0 || distance < bestDistance)) {
                best = from;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The word at the spot, or the character there; at the end of a line the
// character before it (where a missing `;` goes).
ProblemMarks::Span ProblemMarks::spanAt(int line, int column) const
{
    intptr_t lineStart = editor_.send(PositionFromLine, line - 1);
    intptr_t position = clampedPosition(line, column);
    intptr_t lineEnd = editor_.send(GetLineEndPosition, line - 1);
    // On an empty line there is no character before, and the span is empty.
    if (position == lineEnd)
        return {position > lineStart ? editor_.send(PositionBefore, position) : position, position};
    // The 1 asks for word characters only, so at punctuation the end stays at position.
    // PositionAfter then steps over one whole character, however many bytes it has.
    intptr_t end = editor_.send(WordEndPosition, position, 1);
    return {position, end > position ? end : editor_.send(PositionAfter, position)};
}

intptr_t ProblemMarks::clampedPosition(int line, int column) const
{
    intptr_t start = editor_.send(PositionFromLine, line - 1);
    intptr_t end = editor_.send(GetLineEndPosition, line - 1);
    // On a line from 100 to 110, column 5 gives 104, column 50 gives 110 and column 0 gives 100.
    return std::clamp<intptr_t>(start + std::max(column, 1) - 1, start, end);
}

} // namespace lanque
