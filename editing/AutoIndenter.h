#pragma once

#include "EditorLines.h"
#include "EditorLink.h"

#include <string>
#include <string_view>

namespace lanque {

// How deep one level of indentation is: the width of a tab in columns, and
// whether a level is one tab or tabWidth spaces.
struct IndentOptions {
    int tabWidth = 4;
    bool useTabs = true;
};

// Keeps the indentation as the user types: a new line starts with the
// blanks of the line above, one level more after a line ending in "{", and
// a "}" typed first on its line takes one level off it. Each change joins
// the undo step of the key that caused it, and a line end typed ends the
// typing step, so each line typed is a step of its own.
class AutoIndenter {
public:
    AutoIndenter() : lines_(editor_) {}
    AutoIndenter(const AutoIndenter &) = delete;
    AutoIndenter &operator=(const AutoIndenter &) = delete;

    // Binds the editor and sets its tab width and indentation character.
    void Init(EditorLink editor, const IndentOptions &options = IndentOptions());

    // The editor's SCN_CHARADDED: indents the line a line end has just
    // begun and closes the typing step.
    void charAdded(int ch);
    // A typed key's text, before the editor puts it in. Returns true when
    // the indenter has put it in itself: a "}" that takes a level off its
    // line, typed and dedented as one undo step.
    bool typing(std::string_view text);

    // One level of indentation as it is inserted.
    std::string oneLevel() const;

private:
    bool isLineEnd(int ch) const;
    void indentNewLine();
    void closeTypingStep();
    std::string indentationFor(int line) const;
    std::string_view withoutLastLevel(std::string_view blanks) const;
    void replaceAndPlaceCaret(int start, int end, std::string_view text);

    EditorLink editor_;
    EditorLines lines_;
    IndentOptions options_;
};

} // namespace lanque
