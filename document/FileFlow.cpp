#include "FileFlow.h"

#include "CodeColorizer.h"
#include "DocumentFile.h"
#include "FileMessages.h"
#include "SciMessages.h"
#include "WindowTitle.h"

namespace lanque {

namespace {

// Scintilla's messages the flow sends beside the colouring core's.
enum : unsigned { kSetEolMode = 2031, kGetModify = 2159, kDocumentStart = 2316 };
enum : int { kEolCrLf = 0, kEolCr = 1, kEolLf = 2 };

int eolMode(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf: return kEolLf;
    case LineEnd::Cr: return kEolCr;
    case LineEnd::CrLf: break;
    }
    return kEolCrLf;
}

// The folder part of a path, separators of both systems understood.
std::string folderOf(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder with a separator at its end (the system's own), unless empty.
std::string withSeparator(std::string folder)
{
#ifdef _WIN32
    constexpr char kSeparator = '\\';
#else
    constexpr char kSeparator = '/';
#endif
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += kSeparator;
    return folder;
}

// A name made one a file may have on every system: no separators, no
// characters Windows refuses, no blanks or dots at either end.
std::string asFileName(std::string_view name)
{
    std::string kept;
    for (char c : name)
        kept += (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
                    ? ' '
                    : c;
    size_t first = kept.find_first_not_of(" .");
    size_t last = kept.find_last_not_of(" .");
    return first == std::string::npos ? std::string() : kept.substr(first, last - first + 1);
}

} // namespace

FileFlow::FileFlow(EditorLink editor, CodeColorizer &colorizer, FileQuestions &questions)
    : editor_(editor), colorizer_(colorizer), questions_(questions)
{
}

bool FileFlow::modified() const
{
    return editor_.send(kGetModify) != 0;
}

std::string FileFlow::title() const
{
    return windowTitle(path_, modified());
}

std::string FileFlow::recoveryLabel() const
{
    return path_.empty() ? std::string() : RecoveryLabel::write(path_, format_);
}

std::string FileFlow::documentText() const
{
    auto length = static_cast<size_t>(editor_.send(sci::GetLength));
    return std::string(reinterpret_cast<const char *>(editor_.send(sci::GetCharacterPointer)), length);
}

// Puts a file's text in with a clean undo history; full-width punctuation
// in its code is then folded as one step that Ctrl+Z takes back. A file with
// nothing to fold is left exactly as it is, unchanged.
void FileFlow::load(const std::string &text)
{
    colorizer_.LoadText(text);
    editor_.send(sci::SetSavePoint);
    colorizer_.FoldCodePunctuation();
    editor_.send(kDocumentStart);
}

void FileFlow::replaceAllAsOneStep(const std::string &text)
{
    editor_.send(sci::BeginUndoAction);
    editor_.send(sci::SetTargetRange, 0, editor_.send(sci::GetLength));
    editor_.send(sci::ReplaceTarget, text.size(), reinterpret_cast<intptr_t>(text.data()));
    editor_.send(sci::EndUndoAction);
}

void FileFlow::chooseAndOpen()
{
    if (!mayDiscard())
        return;
    std::string chosen = questions_.askOpenPath(startFolder());
    if (!chosen.empty())
        open(chosen);
}

bool FileFlow::open(const std::string &path)
{
    OpenedFile opened = DocumentFile::open(path, TextFormat::forNewText().lineEnd);
    if (!opened.ok) {
        questions_.showError(opened.error);
        return false;
    }
    setFile(path, opened.format);
    load(opened.text);
    marks_.restore(path, opened.text);
    updateTitle();
    return true;
}

void FileFlow::openAtStart(const std::string &path)
{
    OpenedFile opened = DocumentFile::open(path, TextFormat::forNewText().lineEnd);
    if (!opened.missing) {
        open(path);
        return;
    }
    setFile(path, TextFormat::forNewText());
    load({});
    marks_.restore({}, {});
    updateTitle();
}

// A file that is gone or unreadable leaves just the recovered text.
void FileFlow::restore(const std::string &text, const RecoveryLabel &label)
{
    OpenedFile opened = DocumentFile::open(label.path, label.format.lineEnd);
    setFile(label.path, label.format);
    load(opened.ok ? opened.text : std::string());
    if (documentText() != text)
        replaceAllAsOneStep(text);
    editor_.send(sci::DocumentEnd);
    colorizer_.ColorAll();
    updateTitle();
}

void FileFlow::restoreNew(const std::string &text)
{
    colorizer_.LoadText(text);
    updateTitle();
}

void FileFlow::startNew()
{
    setFile({}, TextFormat::forNewText());
    colorizer_.LoadText({});
    editor_.send(sci::SetSavePoint);
    marks_.restore({}, {});
    updateTitle();
}

bool FileFlow::save()
{
    return path_.empty() ? saveAs() : writeTo(path_, format_);
}

void FileFlow::suggestName(std::string_view name)
{
    std::string file = asFileName(name);
    suggested_ = file.empty() ? std::string() : file + ".cpp";
}

bool FileFlow::saveAs()
{
    std::string start = !path_.empty() ? path_ : suggested_.empty() ? startFolder() : withSeparator(startFolder()) + suggested_;
    std::string chosen = questions_.askSavePath(start);
    return !chosen.empty() && writeTo(chosen, format_);
}

// A character the file's encoding lacks: offers UTF-8, which holds every one.
bool FileFlow::writeTo(const std::string &path, TextFormat format)
{
    std::string text = documentText();
    SavedFile saved = DocumentFile::save(path, text, format);
    if (saved.outcome == SavedFile::Unencodable) {
        if (!questions_.askToSaveAsUtf8(saved.error + "\n\n改用 UTF-8 编码保存吗？（UTF-8 能保存所有字符。）"))
            return false;
        format.encoding = TextFormat::kUtf8;
        format.bom = false;
        saved = DocumentFile::save(path, text, format);
    }
    if (!saved.ok()) {
        questions_.showError(saved.error);   // also when the save as UTF-8 fails
        return false;
    }
    std::string previous = path_;
    setFile(path, format);
    // Before the save point: reaching it changes the title, and whatever
    // follows the title (the 样例 panel) must find the text's things moved.
    if (previous != path_ && onSavedElsewhere_)
        onSavedElsewhere_(previous, path_);
    editor_.send(sci::SetSavePoint);
    marks_.keep(path_, text);
    updateTitle();
    return true;
}

bool FileFlow::mayDiscard()
{
    if (!modified())
        return true;
    std::string what = path_.empty() ? "新文字" : "“" + FileMessages::shown(path_) + "”";
    switch (questions_.askToSaveChanges(what + "的修改还没有保存。要先保存吗？")) {
    case FileQuestions::Answer::Save: return save();
    case FileQuestions::Answer::Discard: return true;
    case FileQuestions::Answer::Cancel: break;
    }
    return false;
}

std::string FileFlow::startFolder()
{
    return path_.empty() ? questions_.documentsFolder() : folderOf(path_);
}

void FileFlow::setFile(std::string path, const TextFormat &format)
{
    path_ = std::move(path);
    suggested_.clear();
    format_ = format;
    editor_.send(kSetEolMode, static_cast<uintptr_t>(eolMode(format_.lineEnd)));
}

void FileFlow::updateTitle()
{
    if (onTitleChanged_)
        onTitleChanged_(title());
}

} // namespace lanque
