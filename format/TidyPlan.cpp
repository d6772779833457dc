#include "TidyPlan.h"

#include "CodeAnchors.h"
#include "CodeTidier.h"

#include <algorithm>

namespace lanque {

namespace {

// The lines [start, end) of a text and the code bytes before each edge.
struct LineSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t codeBefore = 0;
    std::size_t codeThrough = 0;
};

LineSpan spanOfCode(std::string_view text, std::size_t firstCode, std::size_t endCode)
{
    LineSpan span;
    span.start = lineStartAt(text, offsetOfCodeByte(text, firstCode));
    span.end = nextLineStart(text, offsetOfCodeByte(text, endCode - 1));
    span.codeBefore = codeBytesBefore(text, span.start);
    span.codeThrough = codeBytesBefore(text, span.end);
    return span;
}

// The selected lines, trimmed to those from the first to the last with code.
LineSpan selectedLines(std::string_view text, ByteRange selection)
{
    std::size_t start = lineStartAt(text, selection.start);
    std::size_t end = selection.end;
    if (end > selection.start && lineStartAt(text, end) == end)
        --end;   // a selection ending at a line's start leaves that line out
    end = nextLineStart(text, std::min(end, text.size()));
    return spanOfCode(text, codeBytesBefore(text, start), codeBytesBefore(text, end));
}

// The whole text with only the selected lines taken from the tidied one;
// the span grows (in whole lines of code) until its edges are line edges
// of the tidied text too.
std::string spliced(std::string_view text, std::string_view tidied, ByteRange selection)
{
    LineSpan mine = selectedLines(text, selection);
    if (mine.codeThrough == mine.codeBefore)
        return std::string(text);   // no code in the selection
    for (;;) {
        LineSpan theirs = spanOfCode(tidied, mine.codeBefore, mine.codeThrough);
        bool startFits = theirs.codeBefore == mine.codeBefore;
        bool endFits = theirs.codeThrough == mine.codeThrough;
        if (startFits && endFits)
            return std::string(text.substr(0, mine.start)) +
                   std::string(tidied.substr(theirs.start, theirs.end - theirs.start)) +
                   std::string(text.substr(mine.end));
        mine = spanOfCode(text, startFits ? mine.codeBefore : theirs.codeBefore,
                          endFits ? mine.codeThrough : theirs.codeThrough);
    }
}

// The smallest replacement turning `before` into `after`.
TidyEdit replacementOf(std::string_view before, std::string_view after)
{
    std::size_t head = 0;
    std::size_t limit = std::min(before.size(), after.size());
    while (head < limit && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < limit - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    TidyEdit edit;
    edit.changed = before != after;
    edit.replaced = {head, before.size() - tail};
    edit.replacement = std::string(after.substr(head, after.size() - tail - head));
    return edit;
}

} // namespace

TidyEdit planTidy(const TidyRequest &request)
{
    TidiedText tidied = tidyText(request.text, request.options);
    if (!tidied.ok) {
        TidyEdit edit;
        edit.caret = request.caret;
        edit.error = tidied.error;
        return edit;
    }
    bool partial = request.selection && request.selection->end > request.selection->start;
    std::string after = partial ? spliced(request.text, tidied.text, *request.selection) : std::move(tidied.text);
    TidyEdit edit = replacementOf(request.text, after);
    edit.caret = edit.changed ? mapCaret(request.text, after, request.caret) : request.caret;
    return edit;
}

} // namespace lanque
