#pragma once

#include "CodePage.h"
#include "DirtyLines.h"
#include "NumberMargin.h"
#include "EditorLink.h"
#include "LineTokenizer.h"
#include "RegexMatcher.h"
#include "StyleRun.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// Parameters of Init; any left unset takes the default shown. Colours are
// in the editor's 0xBBGGRR form; fontFace is text in the code page.
struct ColorizerOptions {
    int sizeDelta = 4;
    std::optional<std::string> fontFace;   // default 宋体
    int fontSize = 9;
    int style2Fore = 0x000000;
    int style2Back = 0xECECEC;
    int commentFore = 0x008000;
    int stringFore = 0x000080;
    int separatorFore = 0x0000FF;
    int dpi = 96;   // the window's: margins, in pixels at 96 DPI, are scaled by it
};

// The editor's own syntax colouring. It is bound to one Scintilla editor by
// Init and applies every style itself through container styling; no lexer of
// the editor's is used. It learns of changes through notifyModified (the
// editor's SCN_MODIFIED) and colours them in ColorAll (the editor's
// SCN_UPDATEUI). Texts it hands out are in its code page ("ANSI").
class CodeColorizer {
public:
    explicit CodeColorizer(const CodePage &page = CodePage::system());
    CodeColorizer(const CodeColorizer &) = delete;
    CodeColorizer &operator=(const CodeColorizer &) = delete;

    // Binds the editor, switches it to UTF-8, sets up styles 1-8, the
    // line-number margin, the text margins and the four patterns. Text
    // already in the editor is coloured by the next ColorAll.
    void Init(EditorLink editor, const ColorizerOptions &options = ColorizerOptions());

    // Restyles every line changed since the last call: folds their full-width
    // punctuation in the document (unless the change came from undo or redo)
    // and sets their styles.
    void ColorAll();
    // The whole document in the code page, line ends as they are.
    std::string GetAllText() const;
    // Replaces bytes start..end with text (in the code page). Selection and
    // caret move with the text around them, as for any edit.
    void ReplaceRange(std::string_view text, int start, int end);
    // Inserts text (in the code page) at a byte position.
    void InsertText(std::string_view text, int position);
    // Makes UTF-8 text the whole document, as a text kept or opened rather
    // than typed: coloured but not folded, no undo history, the caret at its
    // end.
    void LoadText(std::string_view utf8);
    // Folds the full-width punctuation in the document's code (not in its
    // strings, characters or comments) as one undo step, for a file just
    // opened; true when anything changed, false (and no step) otherwise.
    bool FoldCodePunctuation();
    // Character index of the character containing a byte position, counting
    // UTF-8 lead bytes; 0 past the end of the document.
    int ByteToCharIndex(int position) const;
    // Byte position where the character with that index starts; 0 past the end.
    int CharIndexToByte(int index) const;

    // The editor's SCN_MODIFIED: remembers which lines changed. `length` is
    // the number of bytes inserted or deleted.
    void notifyModified(int position, int modificationType, int linesAdded, int length = 0);
    // While an input method shows a composition in the document, lines are
    // styled but never folded: the composition is the input method's text.
    void setComposing(bool composing) { composing_ = composing; }

    const LineTokenizer &tokenizer() const { return ansiTokenizer_; }
    const CodePage &codePage() const { return page_; }
    const EditorLink &editor() const { return editor_; }

private:
    void setUpStyles(const ColorizerOptions &options);
    void setStyle(int style, const std::string &face, int size, std::optional<int> fore,
                  std::optional<int> back = std::nullopt);
    void createMatchers();
    void colorAllUnfolded();
    void styleLine(int line);
    void restyleLine(int line);
    void queueStyles(int start);
    void flushStyles();
    void foldInDocument(int start, std::string_view text);
    void keepSelection(int anchor, int caret);
    void computeStyles(std::string_view text, bool needsFolding);
    void carryStylesBack(std::string_view original);
    std::string_view documentBytes() const;

    EditorLink editor_;
    CodePage page_;
    RegexMatcher separatorMatcher_;
    RegexMatcher commentMatcher_;
    RegexMatcher stringMatcher_;
    RegexMatcher numberMatcher_;
    LineTokenizer ansiTokenizer_;    // texts in the code page
    LineTokenizer editorTokenizer_;  // the editor's UTF-8 lines
    DirtyLines dirty_;
    NumberMargin numberMargin_;
    bool busy_ = false;
    bool foldAllowed_ = true;
    bool composing_ = false;
    bool loading_ = false;

    // Buffers reused from line to line.
    std::string folded_;
    std::vector<TokenSpan> spans_;
    std::vector<unsigned char> tokenStyles_;
    std::string lineStyles_;
    StyleRun styleRun_;   // styles of lines not yet handed to the editor
};

} // namespace lanque
