/*
 * Splits a source text into lines and answers questions about places in it: it converts between
 * display, byte and UTF-8 columns and finds where the code before a place ends. The constructor
 * scans the lines in order and records which begin inside a block comment, so that a later query
 * can scan one line without starting from the top. Lines and columns count from 1.
 */
#include "SourceText.h"

#include "Utf8Text.h"

#include <algorithm>
#include <climits>

namespace lanque {

namespace {

constexpr int kTabStop = 8;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// How far one line holds code: the byte count up to the end of its last
// code character, and whether a `/* */` comment is still open at its end.
struct LineScan {
    size_t codeEnd = 0;
    bool inComment = false;
};

bool startsWith2(std::string_view text, size_t at, char first, char second)
{
    return at + 1 < text.size() && text[at] == first && text[at + 1] == second;
}

LineScan scanLine(std::string_view text, bool inComment)
{
    LineScan scan{0, inComment};
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (scan.inComment) {
            if (startsWith2(text, i, '*', '/')) {
                scan.inComment = false;
                ++i;
            }
        } else if (quote) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == quote)
                quote = 0;
            // A backslash as the last byte steps i past the end, hence the cap.
            scan.codeEnd = std::min(i + 1, text.size());
        } else if (startsWith2(text, i, '/', '/')) {
            break;
        } else if (startsWith2(text, i, '/', '*')) {
            scan.inComment = true;
            ++i;
        } else if (!isBlank(text[i])) {
            quote = text[i] == '"' || text[i] == '\'' ? text[i] : 0;
            scan.codeEnd = i + 1;
        }
    }
    return scan;
}

// Past this length a line is read as code throughout, so that many rows on
// one huge line do not each read it from its start.
constexpr size_t kLongestScannedLine = 64 * 1024;

size_t lastNonBlankEnd(std::string_view text)
{
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank);
    return static_cast<size_t>(text.rend() - last);
}

} // namespace

SourceText::SourceText(std::string bytes) : bytes_(std::move(bytes))
{
    std::string_view rest = bytes_;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines_.push_back(line);
        // A final newline adds no empty line: "a\n" is one line, "a\n\n" two.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    bool inComment = false;
    for (std::string_view line : lines_) {
        // Stored before the scan, since the flag describes the line's start.
        startsInComment_.push_back(inComment);
        inComment = scanLine(line, inComment).inComment;
    }
}

std::string_view SourceText::line(int number) const
{
    return number >= 1 && number <= lineCount() ? lines_[number - 1] : std::string_view();
}

int SourceText::byteColumn(int lineNumber, int displayColumn) const
{
    std::string_view text = line(lineNumber);
    int drawn = 1;
    size_t pos = 0;
    while (pos < text.size() && drawn < displayColumn) {
        utf8::Decoded c = utf8::decodeAt(text, pos);
        // A tab moves to the next stop: from column 1 or 4 to 9, from 9 to 17.
        drawn = c.code == '\t' ? (drawn - 1) / kTabStop * kTabStop + kTabStop + 1
                               : drawn + (c.valid ? utf8::displayWidth(c.code) : 1);
        pos += c.length;
    }
    // Columns past the line's end count one byte each: column 5 on "ab" stays 5. The maximum
    // covers a tab or wide character that overshot the wanted column.
    long long column = static_cast<long long>(pos) + 1 + std::max(0LL, static_cast<long long>(displayColumn) - drawn);
    return static_cast<int>(std::min<long long>(column, INT_MAX));
}

int SourceText::utf8Column(int lineNumber, int byteColumn, const CodePage &page) const
{
    if (page.isUtf8())
        return byteColumn;
    std::string_view text = line(lineNumber);
    size_t wanted = static_cast<size_t>(std::max(byteColumn, 1) - 1), start = 0;
    // Stops before a character that would pass the wanted byte, so a column inside a two-byte
    // character maps to that character's start.
    for (size_t length; start < text.size() && start + (length = page.charLength(text, start)) <= wanted;)
        start += length;
    size_t beyond = wanted > text.size() ? wanted - text.size() : 0;
    return static_cast<int>(page.toUtf8(text.substr(0, start)).size() + beyond) + 1;
}

SourcePlace SourceText::afterPreviousCode(SourcePlace place) const
{
    int number = std::min(place.line, lineCount());
    // Only text before the column counts on the place's own line; a place below the last line
    // takes that line whole.
    size_t limit = number == place.line ? static_cast<size_t>(std::max(0, place.column - 1)) : std::string_view::npos;
    for (; number >= 1; --number, limit = std::string_view::npos) {
        std::string_view text = line(number).substr(0, limit);
        size_t codeEnd = text.size() > kLongestScannedLine ? lastNonBlankEnd(text)
                                                           : scanLine(text, startsInComment_[number - 1]).codeEnd;
        if (codeEnd > 0)
            return {number, static_cast<int>(codeEnd) + 1};
    }
    // No code comes before the place, so it is returned unchanged.
    return place;
}

} // namespace lanque
