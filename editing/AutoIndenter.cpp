#include "AutoIndenter.h"

#include "SciMessages.h"

namespace lanque {

void AutoIndenter::Init(EditorLink editor, const IndentOptions &options)
{
    editor_ = editor;
    options_ = options;
    editor_.send(sci::SetTabWidth, options_.tabWidth);
    editor_.send(sci::SetIndent, 0);                 // a level is as wide as a tab
    editor_.send(sci::SetUseTabs, options_.useTabs ? 1 : 0);
}

std::string AutoIndenter::oneLevel() const
{
    return options_.useTabs ? std::string("\t") : std::string(options_.tabWidth, ' ');
}

bool AutoIndenter::isLineEnd(int ch) const
{
    return ch == '\n' || (ch == '\r' && editor_.send(sci::GetEolMode) == sci::EolCr);
}

void AutoIndenter::charAdded(int ch)
{
    if (!editor_.valid() || !isLineEnd(ch))
        return;
    indentNewLine();
    closeTypingStep();
}

// The editor joins typed characters into one undo step for as long as the
// caret moves on; an empty action ends that step, so the next key starts
// another and Ctrl+Z never takes back more than a line of typing.
void AutoIndenter::closeTypingStep()
{
    editor_.send(sci::BeginUndoAction);
    editor_.send(sci::EndUndoAction);
}

// The new line's blanks go in right after the line end the key put in, so
// the editor counts them into the same typing step.
void AutoIndenter::indentNewLine()
{
    int caret = lines_.caret();
    int line = lines_.lineOf(caret);
    if (line == 0 || editor_.send(sci::GetAnchor) != caret)
        return;
    std::string indent = indentationFor(line);
    if (indent.empty())
        return;
    editor_.send(sci::InsertText, caret, reinterpret_cast<intptr_t>(indent.c_str()));
    editor_.send(sci::GotoPos, caret + static_cast<int>(indent.size()));
}

// The blanks of the line above; one level more when that line opens a block
// with a "{" in code, unless this line already begins with the "}".
// Limitation: a "{" the colouring has not styled yet (typed and followed by
// Enter before the editor painted) counts as code even inside a comment.
std::string AutoIndenter::indentationFor(int line) const
{
    std::string_view above = lines_.text(line - 1);
    std::string indent(leadingBlanks(above));
    std::string_view code = withoutTrailingBlanks(above);
    int bracePosition = lines_.lineStart(line - 1) + static_cast<int>(code.size()) - 1;
    bool opensBlock = !code.empty() && code.back() == '{' && !lines_.inStringOrComment(bracePosition);
    std::string_view rest = lines_.text(line);
    bool closesBlock = rest.substr(leadingBlanks(rest).size()).starts_with('}');
    if (opensBlock && !closesBlock)
        indent += oneLevel();
    return indent;
}

// Limitation: a "}" committed by an input method goes in unchanged.
bool AutoIndenter::typing(std::string_view text)
{
    if (!editor_.valid() || text != "}")
        return false;
    int caret = lines_.caret();
    if (editor_.send(sci::GetAnchor) != caret || editor_.send(sci::GetOvertype))
        return false;
    int start = lines_.lineStart(lines_.lineOf(caret));
    std::string_view before = lines_.range(start, caret);
    if (before.empty() || leadingBlanks(before).size() != before.size())
        return false;
    std::string replacement(withoutLastLevel(before));
    replacement += '}';
    replaceAndPlaceCaret(start, caret, replacement);
    return true;
}

// The blanks without their last level: a tab, or up to a tab's width of spaces.
std::string_view AutoIndenter::withoutLastLevel(std::string_view blanks) const
{
    if (blanks.ends_with('\t'))
        return blanks.substr(0, blanks.size() - 1);
    size_t keep = blanks.size();
    while (keep > 0 && blanks.size() - keep < static_cast<size_t>(options_.tabWidth) && blanks[keep - 1] == ' ')
        --keep;
    return blanks.substr(0, keep);
}

// The bytes start..end become text, as one undo step (the editor groups a
// target replacement); the caret goes after it.
void AutoIndenter::replaceAndPlaceCaret(int start, int end, std::string_view text)
{
    editor_.send(sci::SetTargetRange, start, end);
    editor_.send(sci::ReplaceTarget, text.size(), reinterpret_cast<intptr_t>(text.data()));
    editor_.send(sci::GotoPos, start + static_cast<int>(text.size()));
}

} // namespace lanque
