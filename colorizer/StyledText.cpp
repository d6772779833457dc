/*
 * Turns a document and its styles into plain text by reading both byte by byte through editor
 * messages. Each line is cut into runs wherever the style changes.
 */
#include "StyledText.h"

#include "SciMessages.h"

namespace lanque {

namespace {

// Only the opening brace starts a style mark, so "a{" in style 3 comes out as "{3}a{{".
std::string escapeBraces(const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '{')
            escaped += '{';
    }
    return escaped;
}

std::string describeLine(const EditorLink &editor, int line, const CodePage &out)
{
    int start = static_cast<int>(editor.send(sci::PositionFromLine, line));
    int end = static_cast<int>(editor.send(sci::GetLineEndPosition, line));
    std::string result;
    std::string run;
    int runStyle = -1;
    // Converts a whole run at once, since GetCharAt yields single bytes and a multi-byte character
    // must be complete.
    auto flush = [&] {
        if (runStyle >= 0)
            result += "{" + std::to_string(runStyle) + "}" + escapeBraces(out.fromUtf8(run));
        run.clear();
    };
    for (int pos = start; pos < end; ++pos) {
        int style = static_cast<int>(editor.send(sci::GetStyleAt, pos));
        if (style != runStyle) {
            flush();
            runStyle = style;
        }
        run += static_cast<char>(editor.send(sci::GetCharAt, pos));
    }
    // No style change follows the last run, so it is written here.
    flush();
    return result;
}

} // namespace

std::string describeStyledLines(const EditorLink &editor, const CodePage &out)
{
    std::string result;
    int lines = static_cast<int>(editor.send(sci::GetLineCount));
    for (int line = 0; line < lines; ++line)
        result += describeLine(editor, line, out) + "\n";
    return result;
}

} // namespace lanque
