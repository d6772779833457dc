/*
 * Finds a place again in a text whose blanks and line breaks have changed, by counting the code
 * bytes before it. codeBytesBefore turns an offset into a count and offsetOfCodeByte turns a count
 * back into an offset. mapCaret joins the two, counting in the old text and looking up in the new,
 * and falls back on line breaks where no code byte marks the caret's place.
 */
#include "CodeAnchors.h"

#include <algorithm>

namespace lanque {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Whether the caret's line holds code at or after it.
bool codeFollowsOnLine(std::string_view text, std::size_t caret)
{
    while (caret < text.size() && isBlank(text[caret]))
        ++caret;
    return caret < text.size() && !isLineBreak(text[caret]);
}

// Line breaks (CR LF counting once) between two offsets.
std::size_t lineBreaksBetween(std::string_view text, std::size_t from, std::size_t to)
{
    std::size_t count = 0;
    // A CR counts only when no LF follows, so CR LF is counted once, at its LF.
    for (std::size_t i = from; i < to; ++i)
        count += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
    return count;
}

// From `from`, past `breaks` line breaks, stopping at `limit`.
std::size_t skipLineBreaks(std::string_view text, std::size_t from, std::size_t breaks, std::size_t limit)
{
    std::size_t at = from;
    while (breaks > 0 && at < limit) {
        std::size_t next = nextLineStart(text, at);
        // The next line starting past `limit` would carry the caret over code; `next == at` means
        // the text has ended.
        if (next > limit || next == at)
            break;
        at = next;
        --breaks;
    }
    return at;
}

} // namespace

bool isLayoutByte(char c)
{
    return isBlank(c) || isLineBreak(c);
}

std::size_t codeBytesBefore(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.begin() + offset, [](char c) { return !isLayoutByte(c); }));
}

std::size_t offsetOfCodeByte(std::string_view text, std::size_t index)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only code bytes use up `index`: in " ab" with index 1, 'a' lowers it to 0 and 'b'
        // returns 2.
        if (!isLayoutByte(text[i]) && index-- == 0)
            return i;
    }
    return text.size();
}

std::size_t lineStartAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    while (offset > 0 && !isLineBreak(text[offset - 1]))
        --offset;
    return offset;
}

std::size_t nextLineStart(std::string_view text, std::size_t offset)
{
    while (offset < text.size() && !isLineBreak(text[offset]))
        ++offset;
    if (offset < text.size() && text[offset] == '\r')
        ++offset;
    if (offset < text.size() && text[offset] == '\n')
        ++offset;
    return offset;
}

std::size_t mapCaret(std::string_view before, std::string_view after, std::size_t caret)
{
    caret = std::min(caret, before.size());
    std::size_t code = codeBytesBefore(before, caret);
    // With the caret after '=' in "a=b;", `code` is 2; code byte 1 of "a = b;" lies at 2, so the
    // caret goes to 3.
    if (caret > 0 && !isLayoutByte(before[caret - 1]))
        return offsetOfCodeByte(after, code - 1) + 1;
    if (codeFollowsOnLine(before, caret))
        return offsetOfCodeByte(after, code);
    // Both texts are measured from just past the last code byte before the caret, or from the
    // start when there is none.
    std::size_t fromBefore = code == 0 ? 0 : offsetOfCodeByte(before, code - 1) + 1;
    std::size_t fromAfter = code == 0 ? 0 : offsetOfCodeByte(after, code - 1) + 1;
    std::size_t breaks = lineBreaksBetween(before, fromBefore, caret);
    std::size_t at = skipLineBreaks(after, fromAfter, breaks, offsetOfCodeByte(after, code));
    // On a later line the caret moves past the indentation; with no break crossed it stays right
    // behind the code.
    while (breaks > 0 && at < after.size() && isBlank(after[at]))
        ++at;
    return at;
}

} // namespace lanque
