/*
 * Keeps a byte string with a parallel array of style bytes and answers Scintilla messages about
 * them. link() hands out direct() together with the object's address; direct() turns that address
 * back into the object and passes the message to handle(). That tries the look messages, then
 * handleLines(), then handleText(), and aborts if none of them answers. Edits by message or by
 * direct call both go through replace(), which keeps text, styles, line starts, caret and anchor
 * in step and tells the listener.
 */
#include "SciStandIn.h"

#include "SciMessages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lanque::fuzz {

namespace {

[[noreturn]] void fail(const char *what, intptr_t value)
{
    std::fprintf(stderr, "SciStandIn: %s (%ld)\n", what, static_cast<long>(value));
    std::abort();
}

// Messages that only set up looks: answered with 0, nothing kept.
bool isLookMessage(unsigned message)
{
    // GetZoom and TextWidth ask for a number, and they too get 0.
    static constexpr unsigned looks[] = {
        sci::SetCodePage, sci::StyleSetFore, sci::StyleSetBack, sci::StyleSetSize, sci::StyleSetFont,
        sci::SetMarginTypeN, sci::SetMarginWidthN, sci::SetMarginLeft, sci::SetMarginRight,
        sci::GetZoom, sci::TextWidth,
    };
    return std::find(std::begin(looks), std::end(looks), message) != std::end(looks);
}


// Where a position goes when start..end is replaced by `inserted` bytes, as
// Scintilla moves the caret and the anchor.
int movePosition(int position, int start, int end, int inserted)
{
    // A position inside the deleted range falls back to start, and one at start stays in front of
    // the new text. Replacing 2..5 by 4 bytes takes position 7 to 4 and then to 8, while position
    // 4 goes to 2 and stays there.
    if (position > start)
        position = position > end ? position - (end - start) : start;
    return position > start ? position + inserted : position;
}

} // namespace

// styles_ takes its size from text_, not from the moved-from parameter, so text_ must stay
// declared before styles_.
SciStandIn::SciStandIn(std::string text) : text_(std::move(text)), styles_(text_.size(), 0)
{
    findLines();
}

EditorLink SciStandIn::link()
{
    // The link holds the bare address of this object, which must stay in place and outlive the
    // link.
    return EditorLink{&SciStandIn::direct, reinterpret_cast<intptr_t>(this)};
}

void SciStandIn::findLines()
{
    // There is at least one line, even in an empty text. In "a\r\nb" the CR is passed over and the
    // LF opens the next line, giving starts 0 and 3; a text that ends in a line end has an empty
    // last line.
    lineStarts_.assign(1, 0);
    for (size_t i = 0; i < text_.size(); ++i) {
        bool crBeforeLf = text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n';
        if ((text_[i] == '\n' || text_[i] == '\r') && !crBeforeLf)
            lineStarts_.push_back(static_cast<int>(i + 1));
    }
}

int SciStandIn::lineStart(int line) const
{
    checkLine(line);
    return lineStarts_[line];
}

int SciStandIn::lineEnd(int line) const
{
    int end = line + 1 < lineCount() ? lineStarts_[line + 1] : static_cast<int>(text_.size());
    // Stopping at the line's start keeps an empty line from running back into the line end before
    // it.
    while (end > lineStarts_[line] && (text_[end - 1] == '\n' || text_[end - 1] == '\r'))
        --end;
    return end;
}

int SciStandIn::lineFromPosition(int position) const
{
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(after - lineStarts_.begin()) - 1;
}

void SciStandIn::checkPosition(intptr_t position) const
{
    // The text's size itself is allowed: it is the position after the last byte.
    if (position < 0 || static_cast<size_t>(position) > text_.size())
        fail("position outside the document", position);
}

void SciStandIn::checkLine(intptr_t line) const
{
    if (line < 0 || line >= lineCount())
        fail("line outside the document", line);
}

// Scintilla reports a replacement as a deletion followed by an insertion.
void SciStandIn::replace(int start, int end, std::string_view text, int extraFlags)
{
    checkPosition(start);
    checkPosition(end);
    if (end < start)
        fail("range ends before it starts", end);
    // Line starts are found again before the listener is called, so it can ask about lines at
    // once. Replacing "ab\n" by "x" reports -1 lines and length 3, then 0 lines and length 1: the
    // length is never negative, the line count may be.
    auto change = [&](int flag, auto edit) {
        int linesBefore = lineCount();
        size_t lengthBefore = text_.size();
        edit();
        findLines();
        int length = static_cast<int>(std::max(text_.size(), lengthBefore) - std::min(text_.size(), lengthBefore));
        if (listener_)
            listener_(start, flag | extraFlags, lineCount() - linesBefore, length);
    };
    if (end > start)
        change(sci::ModDeleteText, [&] {
            text_.erase(start, end - start);
            styles_.erase(styles_.begin() + start, styles_.begin() + end);
        });
    if (!text.empty())
        change(sci::ModInsertText, [&] {
            text_.insert(start, text);
            styles_.insert(styles_.begin() + start, text.size(), 0);
        });
    caret_ = movePosition(caret_, start, end, static_cast<int>(text.size()));
    anchor_ = movePosition(anchor_, start, end, static_cast<int>(text.size()));
}

intptr_t SciStandIn::direct(intptr_t self, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    return reinterpret_cast<SciStandIn *>(self)->handle(message, wParam, lParam);
}

intptr_t SciStandIn::handle(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (isLookMessage(message))
        return 0;
    bool known = true;
    // Each group clears known when it has no case for the message, so the flag is set again before
    // the second group is asked.
    intptr_t result = handleLines(message, wParam, lParam, known);
    if (!known) {
        known = true;
        result = handleText(message, wParam, lParam, known);
    }
    if (!known)
        fail("message the stand-in does not answer", message);
    return result;
}

// Lines and positions: questions only.
intptr_t SciStandIn::handleLines(unsigned message, uintptr_t wParam, intptr_t lParam, bool &known)
{
    auto w = static_cast<intptr_t>(wParam);
    switch (message) {
    case sci::GetLength: return static_cast<intptr_t>(text_.size());
    case sci::GetLineCount: return lineCount();
    case sci::PositionFromLine: return lineStart(static_cast<int>(w));
    case sci::GetLineEndPosition: checkLine(w); return lineEnd(static_cast<int>(w));
    case sci::LineFromPosition: checkPosition(w); return lineFromPosition(static_cast<int>(w));
    case sci::GetCurrentPos: return caret_;
    case sci::GotoPos: checkPosition(w); caret_ = anchor_ = static_cast<int>(w); return 0;
    case sci::GetAnchor: return anchor_;
    case sci::SetAnchor: checkPosition(w); anchor_ = static_cast<int>(w); return 0;
    case sci::SetCurrentPos: checkPosition(w); caret_ = static_cast<int>(w); return 0;
    // At the end of the text c_str() gives the closing zero byte. The signed cast makes bytes from
    // 0x80 up negative, so 0xC4 comes back as -60.
    case sci::GetCharAt: checkPosition(w); return static_cast<signed char>(text_.c_str()[w]);
    case sci::GetStyleAt: checkPosition(w); return w < static_cast<intptr_t>(styles_.size()) ? styles_[w] : 0;
    case sci::GetCharacterPointer: return reinterpret_cast<intptr_t>(text_.c_str());
    case sci::GetRangePointer:
        checkPosition(w);
        // lParam is a length, so both ends of the range are checked. The pointer leads into text_
        // itself and holds only until the next edit.
        checkPosition(w + lParam);
        return reinterpret_cast<intptr_t>(text_.c_str() + w);
    }
    known = false;
    return 0;
}

// Edits and styling.
intptr_t SciStandIn::handleText(unsigned message, uintptr_t wParam, intptr_t lParam, bool &known)
{
    auto w = static_cast<intptr_t>(wParam);
    auto text = reinterpret_cast<const char *>(lParam);
    switch (message) {
    case sci::BeginUndoAction: ++undoDepth_; return 0;
    case sci::EndUndoAction: if (--undoDepth_ < 0) fail("undo action ended twice", undoDepth_); return 0;
    case sci::SetTargetRange:
        checkPosition(w);
        checkPosition(lParam);
        targetStart_ = static_cast<int>(w);
        targetEnd_ = static_cast<int>(lParam);
        return 0;
    case sci::ReplaceTarget: {
        // A negative length means the text ends at its zero byte; otherwise exactly w bytes are
        // taken, zeros included.
        std::string_view with = w < 0 ? std::string_view(text) : std::string_view(text, w);
        replace(targetStart_, targetEnd_, with);
        // The target now covers the new text, so a second ReplaceTarget would replace just that.
        targetEnd_ = targetStart_ + static_cast<int>(with.size());
        return static_cast<intptr_t>(with.size());
    }
    case sci::InsertText: {
        // A negative position means the caret, which then stays in front of the inserted text.
        int at = w < 0 ? caret_ : static_cast<int>(w);
        replace(at, at, text);
        return 0;
    }
    case sci::StartStyling: checkPosition(w); stylingAt_ = static_cast<int>(w); return 0;
    case sci::SetStylingEx:
        // The run must end within the text, as styles_ has one entry per byte. Styling moves
        // stylingAt_ on, so calls follow one another without a new StartStyling, and it does not
        // call the listener.
        checkPosition(stylingAt_ + w);
        std::memcpy(styles_.data() + stylingAt_, text, w);
        stylingAt_ += static_cast<int>(w);
        return 0;
    case sci::SetStyling:
        checkPosition(stylingAt_ + w);
        std::fill_n(styles_.begin() + stylingAt_, w, static_cast<unsigned char>(lParam));
        stylingAt_ += static_cast<int>(w);
        return 0;
    }
    known = false;
    return 0;
}

} // namespace lanque::fuzz
