/*
 * Opens, saves and restores the text of one Scintilla edit box and asks before unsaved changes are
 * lost. path_ and format_ describe the file the text belongs to; an empty path_ means a text
 * without a file, which save() sends to saveAs(). Scintilla's save point is the record of unsaved
 * changes: load() and a successful writeTo() set it, and its two signals refresh the title. open()
 * reads first, then calls setFile() and load(), so a failed read leaves the current text and path
 * alone.
 */
#include "FileCommands.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DocumentFile.h"
#include "FileMessages.h"
#include "WindowTitle.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace lanque {

namespace {

using Sci = QsciScintillaBase;

QString shownPath(const std::string &path)
{
    return QString::fromStdString(FileMessages::shown(path));
}

unsigned long eolMode(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf: return Sci::SC_EOL_LF;
    case LineEnd::Cr: return Sci::SC_EOL_CR;
    // CrLf leaves the switch for the return below, which also gives any other value a result.
    case LineEnd::CrLf: break;
    }
    return Sci::SC_EOL_CRLF;
}

// Where a new text's save dialog starts: the documents folder, else home.
QString startFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

FileCommands::FileCommands(CodeStyleEdit *edit, CodeColorizer &colorizer, QWidget *window)
    : QObject(window), edit_(edit), colorizer_(colorizer), window_(window)
{
    // These arrive when the text leaves its saved state and when undo or a save brings it back, so
    // the title follows without a check on each key.
    connect(edit_, &Sci::SCN_SAVEPOINTLEFT, this, &FileCommands::updateTitle);
    connect(edit_, &Sci::SCN_SAVEPOINTREACHED, this, &FileCommands::updateTitle);
}

std::string FileCommands::localPath(const QString &path)
{
    // encodeName() gives the bytes the file system uses, and decodeName() undoes it when the path
    // goes back to a dialog. A relative path is resolved against the current folder here, so a
    // later change of folder does not move the file.
    return QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
}

bool FileCommands::modified() const
{
    return edit_->SendScintilla(Sci::SCI_GETMODIFY) != 0;
}

QString FileCommands::title() const
{
    return QString::fromStdString(windowTitle(path_, modified()));
}

std::string FileCommands::documentText() const
{
    auto length = static_cast<size_t>(edit_->SendScintilla(Sci::SCI_GETLENGTH));
    // The pointer leads into Scintilla's own buffer and holds only until the next change, so the
    // bytes are copied at once. Passing the length keeps a zero byte from cutting the text short.
    auto bytes = reinterpret_cast<const char *>(edit_->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    return std::string(bytes, length);
}

// Puts a file's text in with a clean undo history; full-width punctuation
// in its code is then folded as one step that Ctrl+Z takes back.
void FileCommands::load(const std::string &text)
{
    colorizer_.LoadText(text);
    // Set before the folding, so a fold that changes the text makes it count as modified, and
    // undoing that step reaches the save point again.
    edit_->SendScintilla(Sci::SCI_SETSAVEPOINT);
    colorizer_.FoldCodePunctuation();
    edit_->SendScintilla(Sci::SCI_DOCUMENTSTART);
}

void FileCommands::replaceAllAsOneStep(const std::string &text)
{
    edit_->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    // SCI_REPLACETARGET replaces just the target range, so the target must first span the whole
    // text, from 0 to its length.
    edit_->SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, edit_->SendScintilla(Sci::SCI_GETLENGTH));
    edit_->SendScintilla(Sci::SCI_REPLACETARGET, text.size(), text.data());
    edit_->SendScintilla(Sci::SCI_ENDUNDOACTION);
}

void FileCommands::chooseAndOpen()
{
    // Asked before the dialog appears: a cancel or a failed save ends the command with the text in
    // place.
    if (!mayDiscard())
        return;
    QString start = path_.empty() ? startFolder() : QFileInfo(QFile::decodeName(path_.c_str())).absolutePath();
    QString chosen = QFileDialog::getOpenFileName(window_, tr("打开"), start,
                                                  tr("C++ 源文件 (*.cpp *.cc *.cxx *.c *.h *.hpp);;所有文件 (*)"),
                                                  nullptr, QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        open(chosen);
}

bool FileCommands::open(const QString &path)
{
    std::string local = localPath(path);
    OpenedFile opened = DocumentFile::open(local, TextFormat::forNewText().lineEnd);
    if (!opened.ok) {
        showError(opened.error);
        return false;
    }
    setFile(local, opened.format);
    load(opened.text);
    updateTitle();
    return true;
}

void FileCommands::openAtStart(const QString &path)
{
    std::string local = localPath(path);
    OpenedFile opened = DocumentFile::open(local, TextFormat::forNewText().lineEnd);
    // A missing file becomes an empty text that already has this path, so the first save() writes
    // there without asking for a name.
    if (opened.missing) {
        setFile(local, TextFormat::forNewText());
        load({});
        updateTitle();
        return;
    }
    // In the other cases open() reads the file again and shows the error if there is one.
    open(path);
}

// The file's text is put in first, so Ctrl+Z goes back to what the file
// holds; a file that is gone or unreadable leaves just the recovered text.
void FileCommands::restore(const std::string &text, const RecoveryLabel &label)
{
    OpenedFile opened = DocumentFile::open(label.path, label.format.lineEnd);
    setFile(label.path, label.format);
    load(opened.ok ? opened.text : std::string());
    // The comparison sees the text after load() has folded it. An equal text gets no extra undo
    // step.
    if (documentText() != text)
        replaceAllAsOneStep(text);
    edit_->SendScintilla(Sci::SCI_DOCUMENTEND);
    colorizer_.ColorAll();
    updateTitle();
}

bool FileCommands::save()
{
    return path_.empty() ? saveAs() : writeTo(path_, format_);
}

bool FileCommands::saveAs()
{
    QString chosen = askSavePath();
    // A cancelled dialog gives an empty name and returns false, just as a failed write does;
    // mayDiscard() relies on this to keep the text.
    return !chosen.isEmpty() && writeTo(localPath(chosen), format_);
}

// format is a copy: a switch to UTF-8 changes format_ only through setFile() after a successful
// write. path_ waits for the same point, so after a failed Save As the text still belongs to its
// old file.
bool FileCommands::writeTo(const std::string &path, TextFormat format)
{
    std::string text = documentText();
    SavedFile saved = DocumentFile::save(path, text, format);
    if (saved.outcome == SavedFile::Unencodable) {
        if (!offerUtf8(QString::fromStdString(saved.error)))
            return false;
        format.encoding = TextFormat::kUtf8;
        format.bom = false;
        // Tried once more; if this fails too, the common check below reports it.
        saved = DocumentFile::save(path, text, format);
    }
    if (!saved.ok()) {
        showError(saved.error);
        return false;
    }
    // Comes before the save point, whose signal builds the title from path_.
    setFile(path, format);
    edit_->SendScintilla(Sci::SCI_SETSAVEPOINT);
    updateTitle();
    return true;
}

// A character the file's encoding lacks: save as UTF-8 instead?
bool FileCommands::offerUtf8(const QString &problem)
{
    QMessageBox box(QMessageBox::Question, window_->windowTitle(), problem + tr("\n\n改用 UTF-8 编码保存吗？"),
                    QMessageBox::NoButton, window_);
    QPushButton *utf8 = box.addButton(tr("改用 UTF-8 保存"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(utf8);
    // Escape counts as cancel, so the encoding changes only when the UTF-8 button was chosen.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == utf8;
}

QString FileCommands::askSavePath()
{
    QString start = path_.empty() ? startFolder() : QFile::decodeName(path_.c_str());
    QFileDialog dialog(window_, tr("另存为"), start, tr("C++ 源文件 (*.cpp *.cc *.cxx *.c *.h *.hpp);;所有文件 (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets this one: prog becomes prog.cpp.
    dialog.setDefaultSuffix(QStringLiteral("cpp"));
    dialog.setLabelText(QFileDialog::Accept, tr("保存"));
    dialog.setLabelText(QFileDialog::Reject, tr("取消"));
    dialog.setLabelText(QFileDialog::FileName, tr("文件名："));
    dialog.setLabelText(QFileDialog::FileType, tr("类型："));
    dialog.setLabelText(QFileDialog::LookIn, tr("位置："));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// True means the caller may replace the text: it was unmodified, has just been saved, or the user
// chose to drop the changes.
bool FileCommands::mayDiscard()
{
    if (!modified())
        return true;
    QString what = path_.empty() ? tr("新文字") : "“" + shownPath(path_) + "”";
    QMessageBox box(QMessageBox::Question, window_->windowTitle(), tr("%1的修改还没有保存。要先保存吗？").arg(what),
                    QMessageBox::NoButton, window_);
    QPushButton *save = box.addButton(tr("保存"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("不保存"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // The button named save hides the method, hence this->. A save that fails or is cancelled
    // returns false, so the changes are not lost.
    if (box.clickedButton() == save)
        return this->save();
    return box.clickedButton() == discard;
}

void FileCommands::setFile(std::string path, const TextFormat &format)
{
    path_ = std::move(path);
    format_ = format;
    // Sets what the Enter key inserts from now on; line ends already in the text are not
    // converted.
    edit_->SendScintilla(Sci::SCI_SETEOLMODE, eolMode(format_.lineEnd));
}

void FileCommands::showError(const std::string &message)
{
    QMessageBox::warning(window_, window_->windowTitle(), QString::fromStdString(message));
}

void FileCommands::updateTitle()
{
    emit titleChanged(title());
}

} // namespace lanque
