/*
 * Reads the text, caret and selection out of the editor, lets planTidy work out one replacement,
 * and applies it only when something changed. Planning comes before any edit, so a failed tidy
 * just passes its reason back.
 */
#include "EditorTidier.h"

#include "EditorLines.h"
#include "SciMessages.h"
#include "TidyPlan.h"

namespace lanque {

namespace {

std::size_t position(const EditorLink &editor, sci::Message message)
{
    return static_cast<std::size_t>(editor.send(message));
}

void replace(const EditorLink &editor, const TidyEdit &edit)
{
    editor.send(sci::BeginUndoAction);
    editor.send(sci::SetTargetRange, edit.replaced.start, static_cast<intptr_t>(edit.replaced.end));
    // The length goes along with the pointer, so the replacement needs no terminating NUL.
    editor.send(sci::ReplaceTarget, edit.replacement.size(), reinterpret_cast<intptr_t>(edit.replacement.data()));
    editor.send(sci::EndUndoAction);
    // Comes after the replacement because the offset belongs to the new text; it also drops the
    // selection.
    editor.send(sci::GotoPos, edit.caret);
}

} // namespace

std::string tidyEditor(const EditorLink &editor, const FormatOptions &options)
{
    int length = static_cast<int>(editor.send(sci::GetLength));
    std::string text(EditorLines(editor).range(0, length));
    TidyRequest request{text, position(editor, sci::GetCurrentPos), std::nullopt, options};
    ByteRange selection{position(editor, sci::GetSelectionStart), position(editor, sci::GetSelectionEnd)};
    if (selection.end > selection.start)
        request.selection = selection;
    TidyEdit edit = planTidy(request);
    if (edit.changed)
        replace(editor, edit);
    return edit.error;
}

} // namespace lanque
