#pragma once

#include "EditorLink.h"

#include <string_view>

namespace lanque {

// Read access to the lines of one editor's UTF-8 document.
class EditorLines {
public:
    explicit EditorLines(const EditorLink &editor) : editor_(editor) {}

    int caret() const;
    int lineOf(int position) const;
    int lineStart(int line) const;
    // The line's text, line end excluded. Valid until the next edit.
    std::string_view text(int line) const;
    // Bytes start..end of the document. Valid until the next edit.
    std::string_view range(int start, int end) const;
    // Whether the colouring gave the byte a string or comment style.
    bool inStringOrComment(int position) const;

private:
    const EditorLink &editor_;
};

// The run of blanks (spaces and tabs) a text starts with.
std::string_view leadingBlanks(std::string_view text);
// The text without blanks at its end.
std::string_view withoutTrailingBlanks(std::string_view text);

} // namespace lanque
