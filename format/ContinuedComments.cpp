#include "ContinuedComments.h"

#include "CodeAnchors.h"

namespace lanque {

namespace {

// The end of the line holding the offset, before its line break.
std::size_t lineEndAt(std::string_view text, std::size_t offset)
{
    std::size_t end = text.find_first_of("\r\n", offset);
    return end == std::string_view::npos ? text.size() : end;
}

// Whether the line [start, end) ends with a `\`, blanks after it aside.
bool endsWithBackslash(std::string_view text, std::size_t start, std::size_t end)
{
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return end > start && text[end - 1] == '\\';
}

// Past a `//` comment at `at`, noting the lines its `\`s join to it.
std::size_t skipLineComment(std::string_view text, std::size_t at, std::vector<ByteRange> &joined)
{
    std::size_t end = lineEndAt(text, at);
    while (end < text.size() && endsWithBackslash(text, at, end)) {
        at = nextLineStart(text, end);
        end = lineEndAt(text, at);
        joined.push_back({at, end});
    }
    return end;
}

// Past a quoted literal opening at `at`; a line break ends an unclosed one.
std::size_t skipQuoted(std::string_view text, std::size_t at)
{
    char quote = text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == quote || text[i] == '\n')
            return i + 1;
    }
    return text.size();
}

// Past R"delim( ... )delim" whose quote is at `at`.
std::size_t skipRawString(std::string_view text, std::size_t at)
{
    std::size_t open = text.find('(', at);
    if (open == std::string_view::npos || open - at > 17)
        return skipQuoted(text, at);
    std::string close = ")" + std::string(text.substr(at + 1, open - at - 1)) + "\"";
    std::size_t end = text.find(close, open);
    return end == std::string_view::npos ? text.size() : end + close.size();
}

// Past whatever starts at `at`: a comment, a literal, or one byte of code.
std::size_t skipToken(std::string_view text, std::size_t at, std::vector<ByteRange> &joined)
{
    char c = text[at];
    char next = at + 1 < text.size() ? text[at + 1] : '\0';
    char before = at > 0 ? text[at - 1] : '\0';
    if (c == '/' && next == '/')
        return skipLineComment(text, at, joined);
    if (c == '/' && next == '*') {
        std::size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    if (c == '"' && before == 'R')
        return skipRawString(text, at);
    if (c == '"' || (c == '\'' && !(before >= '0' && before <= '9')))
        return skipQuoted(text, at);
    return at + 1;
}

} // namespace

std::vector<ByteRange> continuedCommentLines(std::string_view text)
{
    std::vector<ByteRange> joined;
    for (std::size_t at = 0; at < text.size();)
        at = skipToken(text, at, joined);
    return joined;
}

std::optional<std::string> keepContinuedComments(std::string_view original, std::string tidied)
{
    std::vector<ByteRange> joined = continuedCommentLines(original);
    for (auto line = joined.rbegin(); line != joined.rend(); ++line) {
        std::size_t first = codeBytesBefore(original, line->start);
        std::size_t last = codeBytesBefore(original, line->end);
        if (first == last)
            continue;   // blanks alone: nothing the tidy could move
        std::size_t start = lineStartAt(tidied, offsetOfCodeByte(tidied, first));
        std::size_t end = lineEndAt(tidied, offsetOfCodeByte(tidied, last - 1));
        if (codeBytesBefore(tidied, end) != last)
            return std::nullopt;   // code of a later line came onto it
        tidied.replace(start, end - start, original.substr(line->start, line->end - line->start));
    }
    return tidied;
}

} // namespace lanque
