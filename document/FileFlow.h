#pragma once

#include "EditorLink.h"
#include "FileQuestions.h"
#include "KeptMarks.h"
#include "RecoveryLabel.h"
#include "TextFormat.h"

#include <functional>
#include <string>
#include <string_view>

namespace lanque {

class CodeColorizer;

// The 文件 menu's work for every window: which file the edit box's text
// belongs to and in which format, opening and saving it through
// DocumentFile, asking through the window's FileQuestions. Every failure is
// shown naming the file; no failure loses the text in the edit box. Paths
// are in the system's code page.
class FileFlow {
public:
    // editor: the edit box, with the colouriser bound to it before a file
    // is opened.
    FileFlow(EditorLink editor, CodeColorizer &colorizer, FileQuestions &questions);

    // The file (empty for a new text) and the format it is written in.
    const std::string &path() const { return path_; }
    const TextFormat &format() const { return format_; }
    // Whether the text differs from the file (or a new text has any).
    bool modified() const;
    // The window's title (UTF-8).
    std::string title() const;
    // What the recovery file keeps beside the text: its file and format.
    std::string recoveryLabel() const;
    // Called with the title whenever it may have changed.
    void setOnTitleChanged(std::function<void(const std::string &)> onChanged) { onTitleChanged_ = std::move(onChanged); }
    // Called when a save gives the text another file (the first 保存 of a
    // new text, 另存为 elsewhere), with the old path (empty: none) and the
    // new, before the title changes.
    void setOnSavedElsewhere(std::function<void(const std::string &, const std::string &)> onSaved)
    {
        onSavedElsewhere_ = std::move(onSaved);
    }
    // The marked lines kept with the file: put back as it is opened, kept
    // as it is saved.
    KeptMarks &marks() { return marks_; }
    // The window calls it when the editor reaches or leaves its save point.
    void savePointChanged() { updateTitle(); }

    // 打开…: asks first about unsaved changes, then for the file.
    void chooseAndOpen();
    // Opens the file into the edit box; false (with a message) when it cannot.
    bool open(const std::string &path);
    // `lanque FILE`: opens it; a missing FILE gives a new text saved there.
    void openAtStart(const std::string &path);
    // Puts a recovered text back as the unsaved text of its file; Ctrl+Z
    // goes back to what the file holds.
    void restore(const std::string &text, const RecoveryLabel &label);
    // Puts a recovered text of no file back, with an empty undo history.
    void restoreNew(const std::string &text);
    // An empty new text of no file, with an empty undo history; the caller
    // has asked mayDiscard() first.
    void startNew();
    // The name a new text's first 保存 offers (a problem's title, in the
    // code page), made a file name with ".cpp"; until the text has a file.
    void suggestName(std::string_view name);
    // 保存: writes to the file; a new text asks where first.
    bool save();
    // 另存为…: asks where, then writes there.
    bool saveAs();
    // Before the text is replaced: asks 保存 / 不保存 / 取消 while it has
    // unsaved changes. True when the text may go; 保存 that fails or is
    // cancelled keeps it.
    bool mayDiscard();

private:
    void load(const std::string &text);
    void replaceAllAsOneStep(const std::string &text);
    std::string documentText() const;
    bool writeTo(const std::string &path, TextFormat format);
    // Where a dialog starts: the file's folder, else the documents folder.
    std::string startFolder();
    void setFile(std::string path, const TextFormat &format);
    void updateTitle();

    EditorLink editor_;
    CodeColorizer &colorizer_;
    FileQuestions &questions_;
    std::function<void(const std::string &)> onTitleChanged_;
    std::function<void(const std::string &, const std::string &)> onSavedElsewhere_;
    std::string path_;
    std::string suggested_;
    TextFormat format_ = TextFormat::forNewText();
    KeptMarks marks_;
};

} // namespace lanque
