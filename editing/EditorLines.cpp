/*
 * Turns questions about lines and bytes into Scintilla messages sent through the editor link.
 * Positions are byte offsets, and text() is built from lineStart() and range(), so both hand out
 * views into the editor's own buffer instead of copies.
 */
#include "EditorLines.h"

#include "SciMessages.h"
#include "TokenStyle.h"

#include <algorithm>

namespace lanque {

int EditorLines::caret() const
{
    return static_cast<int>(editor_.send(sci::GetCurrentPos));
}

int EditorLines::lineOf(int position) const
{
    return static_cast<int>(editor_.send(sci::LineFromPosition, position));
}

int EditorLines::lineStart(int line) const
{
    return static_cast<int>(editor_.send(sci::PositionFromLine, line));
}

std::string_view EditorLines::text(int line) const
{
    return range(lineStart(line), static_cast<int>(editor_.send(sci::GetLineEndPosition, line)));
}

std::string_view EditorLines::range(int start, int end) const
{
    // An empty line or a reversed range gives an empty view without asking the editor for a
    // pointer.
    if (end <= start)
        return {};
    auto bytes = reinterpret_cast<const char *>(editor_.send(sci::GetRangePointer, start, end - start));
    return bytes ? std::string_view(bytes, end - start) : std::string_view();
}

bool EditorLines::inStringOrComment(int position) const
{
    auto style = editor_.send(sci::GetStyleAt, position);
    return style == StyleString || style == StyleComment;
}

std::string_view leadingBlanks(std::string_view text)
{
    // On all-blank text the search gives npos, the largest size_t, so min picks the whole length.
    return text.substr(0, std::min(text.find_first_not_of(" \t"), text.size()));
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace lanque
