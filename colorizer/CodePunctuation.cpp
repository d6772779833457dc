#include "CodePunctuation.h"

#include "PunctuationFolder.h"

#include <cctype>
#include <vector>

namespace lanque {

namespace {

using Mark = PunctuationFolder::Mark;

bool isWordByte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where a comment starting at pos ends (just after it); pos when none starts.
size_t commentEnd(std::string_view text, size_t pos)
{
    if (text.compare(pos, 2, "//") == 0) {
        size_t end = text.find('\n', pos);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text.compare(pos, 2, "/*") == 0) {
        size_t end = text.find("*/", pos + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return pos;
}

// A digit separator (1'000) rather than a character literal: the quote
// follows a word that starts with a digit.
bool isDigitSeparator(std::string_view text, size_t pos)
{
    size_t start = pos;
    while (start > 0 && isWordByte(text[start - 1]))
        --start;
    return start < pos && std::isdigit(static_cast<unsigned char>(text[start]));
}

// Reads the source as C++ tokens far enough to tell code from literals and
// comments, and keeps the marks that stand in code.
class CodeMarks {
public:
    CodeMarks(std::string_view text, std::vector<Mark> marks) : text_(text), marks_(std::move(marks)) {}

    std::vector<Mark> inCode()
    {
        while (pos_ < text_.size())
            step();
        return kept_;
    }

private:
    // The mark starting at pos_, if any; marks before it are passed over.
    const Mark *markHere()
    {
        while (next_ < marks_.size() && marks_[next_].position < pos_)
            ++next_;
        return next_ < marks_.size() && marks_[next_].position == pos_ ? &marks_[next_] : nullptr;
    }

    void step()
    {
        if (const Mark *mark = markHere()) {
            kept_.push_back(*mark);
            pos_ += mark->length;
            if (mark->ascii == '"')
                skipLiteral('"', true);
            return;
        }
        char c = text_[pos_];
        if (size_t end = commentEnd(text_, pos_); end != pos_)
            pos_ = end;
        else if (c == '"' || (c == '\'' && !isDigitSeparator(text_, pos_)))
            skipLiteral(c, false);
        else
            ++pos_;
    }

    // From the opening quote to just after the closing one; an unclosed
    // literal ends at its line end. A string a full-width quote opened (pos_
    // is then past it) may end with either quote, folded then; in one an
    // ASCII quote opened, full-width quotes are text.
    void skipLiteral(char quote, bool openedFullWidth)
    {
        if (!openedFullWidth)
            ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            const Mark *mark = openedFullWidth ? markHere() : nullptr;
            if (mark && mark->ascii == '"') {
                kept_.push_back(*mark);
                pos_ += mark->length;
                return;
            }
            char c = text_[pos_++];
            if (c == quote)
                return;
            if (c == '\\' && pos_ < text_.size())
                ++pos_;
        }
    }

    std::string_view text_;
    std::vector<Mark> marks_;
    std::vector<Mark> kept_;
    size_t pos_ = 0;
    size_t next_ = 0;
};

} // namespace

std::optional<std::string> foldPunctuationInCode(std::string_view utf8)
{
    PunctuationFolder folder(CodePage::utf8());
    std::vector<Mark> marks = CodeMarks(utf8, folder.find(utf8)).inCode();
    if (marks.empty())
        return std::nullopt;
    std::string folded(utf8);
    for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        folded.replace(it->position, it->length, 1, it->ascii);
    return folded;
}

} // namespace lanque
