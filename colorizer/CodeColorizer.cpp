#include "CodeColorizer.h"

#include "CodePunctuation.h"

#include "ColorPatterns.h"
#include "SciMessages.h"
#include "TextHelpers.h"

#include <algorithm>
#include <climits>

namespace lanque {

namespace {

constexpr int kStylingMask = 31;
constexpr int kTextMargin = 6;
constexpr int kMaxColourRounds = 3;

// a + b held to int's range, for sizes nobody checked.
int saturatedSum(int a, int b)
{
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Where a position lies once the marks of the line starting at `start` are
// folded: each mark ending at or before it gives up all but one of its bytes.
int positionAfterFolding(int position, int start, const std::vector<PunctuationFolder::Mark> &marks)
{
    int moved = position;
    for (const PunctuationFolder::Mark &mark : marks) {
        if (start + static_cast<int>(mark.position + mark.length) <= position)
            moved -= static_cast<int>(mark.length) - 1;
    }
    return moved;
}

} // namespace

CodeColorizer::CodeColorizer(const CodePage &page)
    : page_(page),
      ansiTokenizer_(separatorMatcher_, commentMatcher_, stringMatcher_, numberMatcher_, page),
      editorTokenizer_(separatorMatcher_, commentMatcher_, stringMatcher_, numberMatcher_,
                       CodePage::utf8())
{
}

void CodeColorizer::Init(EditorLink editor, const ColorizerOptions &options)
{
    editor_ = editor;
    editor_.send(sci::SetCodePage, sci::CodePageUtf8);
    setUpStyles(options);
    numberMargin_.Init(editor_, options.dpi);
    auto scaled = [&options](int pixels) { return pixels * std::max(options.dpi, 1) / 96; };
    editor_.send(sci::SetMarginLeft, 0, scaled(kTextMargin));
    editor_.send(sci::SetMarginRight, 0, scaled(kTextMargin));
    createMatchers();
    dirty_.markAll(static_cast<int>(editor_.send(sci::GetLineCount)));
}

void CodeColorizer::setStyle(int style, const std::string &face, int size, std::optional<int> fore,
                             std::optional<int> back)
{
    editor_.send(sci::StyleSetFont, style, reinterpret_cast<intptr_t>(face.c_str()));
    editor_.send(sci::StyleSetSize, style, size);
    if (fore)
        editor_.send(sci::StyleSetFore, style, *fore);
    if (back)
        editor_.send(sci::StyleSetBack, style, *back);
}

void CodeColorizer::setUpStyles(const ColorizerOptions &o)
{
    std::string face = o.fontFace ? page_.toUtf8(*o.fontFace) : std::string("宋体");
    // Scintilla measures a tab in the default style's spaces.
    setStyle(sci::StyleDefault, face, o.fontSize, std::nullopt);
    setStyle(StyleLarge, face, saturatedSum(o.fontSize, o.sizeDelta), std::nullopt);
    setStyle(StyleShaded, face, o.fontSize, o.style2Fore, o.style2Back);
    setStyle(StyleComment, face, o.fontSize, o.commentFore);
    setStyle(StyleString, face, o.fontSize, o.stringFore);
    setStyle(StyleSeparator, face, o.fontSize, o.separatorFore);
    setStyle(StyleCallName, face, o.fontSize, 0xFF0000);
    setStyle(StylePlain, face, o.fontSize, 0x000000);
    setStyle(StyleNumber, face, o.fontSize, 0xFF0090);
}

// A pattern that fails to compile leaves its matcher answering false.
void CodeColorizer::createMatchers()
{
    separatorMatcher_.Create(patterns::kSeparator);
    commentMatcher_.Create(patterns::kComment);
    stringMatcher_.Create(patterns::kString);
    numberMatcher_.Create(patterns::kNumber);
    ansiTokenizer_.forgetAnswers();
    editorTokenizer_.forgetAnswers();
}

// An insertion can reach further than the lines it adds: text starting with
// LF put after a lone CR joins the two into one line end, so the rest of the
// text lands on the next line while the line count stays the same.
void CodeColorizer::notifyModified(int position, int modificationType, int linesAdded, int length)
{
    if (!(modificationType & (sci::ModInsertText | sci::ModDeleteText)))
        return;
    int line = static_cast<int>(editor_.send(sci::LineFromPosition, position));
    bool undoRedo = modificationType & (sci::PerformedUndo | sci::PerformedRedo);
    dirty_.markChanged(line, linesAdded, undoRedo);
    if (modificationType & sci::ModInsertText) {
        int lastLine = static_cast<int>(editor_.send(sci::LineFromPosition, position + length));
        dirty_.markChanged(lastLine, 0, undoRedo);
    }
}

// Folding a line edits the document, which marks the line again; the next
// round then only restyles it, so the rounds end.
// Limitation: when one batch of changes mixes undo or redo with other edits,
// none of its lines is folded (they are still styled); a later edit of the
// line folds it.
void CodeColorizer::ColorAll()
{
    if (!editor_.valid())
        return;
    for (int round = 0; round < kMaxColourRounds && !dirty_.empty(); ++round) {
        DirtyLines::Range range = dirty_.take();
        int lastLine = static_cast<int>(editor_.send(sci::GetLineCount)) - 1;
        foldAllowed_ = !range.fromUndoRedo && !composing_ && !loading_;
        for (int line = range.first; line <= std::min(range.last, lastLine); ++line)
            styleLine(line);
        flushStyles();
        foldAllowed_ = true;
    }
    numberMargin_.fit();
}

// Styles one line into the pending run; a line folded meanwhile (its fold
// edits the document) is not styled again from within.
void CodeColorizer::styleLine(int line)
{
    if (busy_)
        return;
    busy_ = true;
    restyleLine(line);
    busy_ = false;
}

// Limitation: the whole line is tokenized again on each change to it, so a
// change to a line of megabytes costs in proportion to the line.
void CodeColorizer::restyleLine(int line)
{
    int start = static_cast<int>(editor_.send(sci::PositionFromLine, line));
    int end = static_cast<int>(editor_.send(sci::GetLineEndPosition, line));
    if (end <= start)
        return;
    auto text = [&] {
        auto bytes = reinterpret_cast<const char *>(editor_.send(sci::GetRangePointer, start, end - start));
        return std::string_view(bytes, end - start);
    };
    bool needsFolding = editorTokenizer_.folder().needsFolding(text());
    if (needsFolding && foldAllowed_) {
        foldInDocument(start, text());   // the run waiting lies before it, unmoved
        end = static_cast<int>(editor_.send(sci::GetLineEndPosition, line));
        needsFolding = false;
    }
    computeStyles(text(), needsFolding);
    queueStyles(start);
}

// The line's styles join the pending run, which is handed to the editor
// when it is full or the lines to colour end.
void CodeColorizer::queueStyles(int start)
{
    styleRun_.add(start, lineStyles_);
    if (styleRun_.full())
        flushStyles();
}

void CodeColorizer::flushStyles()
{
    if (styleRun_.empty())
        return;
    const std::string &styles = styleRun_.styles();
    editor_.send(sci::StartStyling, styleRun_.start(), kStylingMask);
    editor_.send(sci::SetStylingEx, styles.size(), reinterpret_cast<intptr_t>(styles.data()));
    styleRun_.clear();
}

// Replaces each full-width mark by its ASCII form, last first so the earlier
// positions stay valid, as one undo step; the rest of the line is not touched.
// The caret and the anchor keep their places among the characters: one just
// after a mark stays after its ASCII form (a replace would put it before).
void CodeColorizer::foldInDocument(int start, std::string_view text)
{
    std::vector<PunctuationFolder::Mark> marks = editorTokenizer_.folder().find(text);
    auto anchor = static_cast<int>(editor_.send(sci::GetAnchor));
    auto caret = static_cast<int>(editor_.send(sci::GetCurrentPos));
    editor_.send(sci::BeginUndoAction);
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
        int from = start + static_cast<int>(it->position);
        ReplaceRange(std::string(1, it->ascii), from, from + static_cast<int>(it->length));
    }
    editor_.send(sci::EndUndoAction);
    keepSelection(positionAfterFolding(anchor, start, marks), positionAfterFolding(caret, start, marks));
}

// Puts the anchor and caret where they belong when the edit left them
// elsewhere; an untouched selection (also a rectangular one) is left alone.
void CodeColorizer::keepSelection(int anchor, int caret)
{
    if (editor_.send(sci::GetAnchor) != anchor)
        editor_.send(sci::SetAnchor, anchor);
    if (editor_.send(sci::GetCurrentPos) != caret)
        editor_.send(sci::SetCurrentPos, caret);
}

// Styles for each byte of a line (line end excluded). A line that still
// holds full-width marks is classed in its folded form and the styles are
// carried back character by character: folding keeps character indexes.
void CodeColorizer::computeStyles(std::string_view text, bool needsFolding)
{
    std::string_view classed = text;
    if (needsFolding) {
        folded_.assign(text);
        editorTokenizer_.folder().fold(folded_);
        classed = folded_;
    }
    editorTokenizer_.splitSpans(classed, spans_);
    editorTokenizer_.classifySpans(classed, spans_, tokenStyles_);
    lineStyles_.resize(classed.size());   // the spans cover the line
    for (size_t i = 0; i < spans_.size(); ++i)
        std::fill_n(lineStyles_.begin() + spans_[i].start, spans_[i].length, static_cast<char>(tokenStyles_[i]));
    if (needsFolding)
        carryStylesBack(text);
}

// Widens the folded line's styles to the original's characters.
void CodeColorizer::carryStylesBack(std::string_view original)
{
    const CodePage &utf8 = CodePage::utf8();
    std::string styles;
    for (size_t p = 0, q = 0; p < original.size(); q += utf8.charLength(folded_, q)) {
        size_t n = utf8.charLength(original, p);
        styles.append(n, lineStyles_[q]);
        p += n;
    }
    lineStyles_.swap(styles);
}

std::string_view CodeColorizer::documentBytes() const
{
    auto length = static_cast<size_t>(editor_.send(sci::GetLength));
    auto bytes = reinterpret_cast<const char *>(editor_.send(sci::GetCharacterPointer));
    return bytes ? std::string_view(bytes, length) : std::string_view();
}

std::string CodeColorizer::GetAllText() const
{
    return page_.fromUtf8(documentBytes());
}

void CodeColorizer::ReplaceRange(std::string_view text, int start, int end)
{
    std::string utf8 = page_.toUtf8(text);
    editor_.send(sci::SetTargetRange, start, end);
    editor_.send(sci::ReplaceTarget, utf8.size(), reinterpret_cast<intptr_t>(utf8.data()));
}

void CodeColorizer::InsertText(std::string_view text, int position)
{
    std::string utf8 = AnsiToUtf8(text, page_);
    editor_.send(sci::InsertText, position, reinterpret_cast<intptr_t>(utf8.c_str()));
}

bool CodeColorizer::FoldCodePunctuation()
{
    std::optional<std::string> folded = foldPunctuationInCode(documentBytes());
    if (!folded)
        return false;
    editor_.send(sci::BeginUndoAction);
    editor_.send(sci::SetTargetRange, 0, editor_.send(sci::GetLength));
    editor_.send(sci::ReplaceTarget, folded->size(), reinterpret_cast<intptr_t>(folded->data()));
    editor_.send(sci::EndUndoAction);
    colorAllUnfolded();
    return true;
}

void CodeColorizer::LoadText(std::string_view utf8)
{
    editor_.send(sci::ClearAll);
    editor_.send(sci::AddText, utf8.size(), reinterpret_cast<intptr_t>(utf8.data()));
    colorAllUnfolded();
    editor_.send(sci::EmptyUndoBuffer);
    editor_.send(sci::DocumentEnd);
}

// Colours the changed lines as they are: the text was not typed.
void CodeColorizer::colorAllUnfolded()
{
    loading_ = true;
    ColorAll();
    loading_ = false;
}

int CodeColorizer::ByteToCharIndex(int position) const
{
    std::string_view doc = documentBytes();
    if (position < 0 || static_cast<size_t>(position) > doc.size())
        return 0;
    int index = 0;
    for (size_t p = 0; p < static_cast<size_t>(position); ++index) {
        size_t next = p + utf8LeadLength(static_cast<unsigned char>(doc[p]));
        if (next > static_cast<size_t>(position))
            break;
        p = next;
    }
    return index;
}

int CodeColorizer::CharIndexToByte(int index) const
{
    std::string_view doc = documentBytes();
    if (index < 0 || static_cast<size_t>(index) > doc.size())
        return 0;
    size_t p = 0;
    for (int i = 0; i < index && p < doc.size(); ++i)
        p += utf8LeadLength(static_cast<unsigned char>(doc[p]));
    return static_cast<int>(std::min(p, doc.size()));
}

} // namespace lanque
