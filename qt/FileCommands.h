#pragma once

#include "RecoveryLabel.h"
#include "TextFormat.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;

// The 文件 menu's work for the Qt window: which file the edit box's text
// belongs to, in which format, and opening and saving it through the shared
// DocumentFile. Every failure is shown in a message box naming the file; the
// text in the box is never lost by one.
class FileCommands : public QObject {
    Q_OBJECT

public:
    FileCommands(CodeStyleEdit *edit, CodeColorizer &colorizer, QWidget *window);

    // A path as the editor keeps it: absolute, in the system's code page.
    static std::string localPath(const QString &path);

    // The file's path in the system's code page; empty for a new text.
    const std::string &path() const { return path_; }
    const TextFormat &format() const { return format_; }
    // Whether the text differs from the file (or a new text has any).
    bool modified() const;
    QString title() const;
    // What the recovery file keeps beside the text: its file and format.
    std::string recoveryLabel() const { return RecoveryLabel::write(path_, format_); }

    // 打开…: asks first about unsaved changes, then for the file.
    void chooseAndOpen();
    // Opens the file into the edit box; false (with a message) when it cannot.
    bool open(const QString &path);
    // `lanque FILE`: opens it; a missing FILE gives a new text saved there.
    void openAtStart(const QString &path);
    // Puts a recovered text back as the unsaved text of its file.
    void restore(const std::string &text, const RecoveryLabel &label);
    // 保存: writes to the file; a new text asks where first.
    bool save();
    // 另存为…: asks where, then writes there.
    bool saveAs();
    // Before the text is replaced: asks 保存 / 不保存 / 取消 while it has
    // unsaved changes. True when the text may go.
    bool mayDiscard();

signals:
    void titleChanged(const QString &title);

private:
    void load(const std::string &text);
    void replaceAllAsOneStep(const std::string &text);
    std::string documentText() const;
    bool writeTo(const std::string &path, TextFormat format);
    bool offerUtf8(const QString &problem);
    QString askSavePath();
    // The file and format the text now belongs to; Enter inserts its line end.
    void setFile(std::string path, const TextFormat &format);
    void showError(const std::string &message);
    void updateTitle();

    CodeStyleEdit *edit_;
    CodeColorizer &colorizer_;
    QWidget *window_;
    std::string path_;
    TextFormat format_ = TextFormat::forNewText();
};

} // namespace lanque
