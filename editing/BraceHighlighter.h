#pragma once

#include "BracketIndex.h"
#include "EditorLines.h"
#include "EditorLink.h"

namespace lanque {

// Shows which bracket matches which: when the caret is beside one of
// ( ) [ ] { } in code, it and its partner get the editor's brace style, an
// unmatched one the bad-brace style. Brackets the colouring styled as string
// or comment are neither highlighted nor counted as partners of code ones,
// so it must run after the colouring of the same update.
class BraceHighlighter {
public:
    BraceHighlighter() : lines_(editor_), index_(editor_) {}
    BraceHighlighter(const BraceHighlighter &) = delete;
    BraceHighlighter &operator=(const BraceHighlighter &) = delete;

    // Binds the editor and gives the two brace styles the font of the plain
    // code style, which must already be set up.
    void Init(EditorLink editor);
    // The editor's SCN_MODIFIED, as the colouring gets it.
    void notifyModified(int position, int modificationType, int linesAdded, int length);
    // The editor's SCN_UPDATEUI, after the colouring.
    void update();

    // What is highlighted: the bracket beside the caret and its partner
    // (-1 when it has none); both -1 when nothing is.
    int bracket() const { return bracket_; }
    int partner() const { return partner_; }

private:
    void setUpStyles();
    int bracketBesideCaret() const;
    bool isCodeBracket(int position) const;

    EditorLink editor_;
    EditorLines lines_;
    BracketIndex index_;
    int caret_ = -1;          // where the caret was at the last update
    bool edited_ = false;     // an edit came since the last update
    int bracket_ = -1;
    int partner_ = -1;
};

} // namespace lanque
