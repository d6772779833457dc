/*
 * Connects Qt's side of the file commands to a FileFlow. Path, format and modified state are read
 * from the flow on each call, so no second copy here can drift from it. Paths given as QString
 * pass through localPath() before the flow sees them. The FileQuestions overrides work in the
 * other direction: they take and return standard strings, a bool or an Answer, so that interface
 * needs no Qt types.
 */
#pragma once

#include "FileFlow.h"
#include "FileQuestions.h"

#include <QObject>
#include <QString>

#include <string>

class QWidget;

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;

// The 文件 menu of the Qt window: the shared FileFlow, asking through Qt's
// message boxes and file dialogs.
class FileCommands : public QObject, public FileQuestions {
    Q_OBJECT

public:
    FileCommands(CodeStyleEdit *edit, CodeColorizer &colorizer, QWidget *window);

    // A path as the editor keeps it: absolute, in the system's code page.
    static std::string localPath(const QString &path);

    // Hands out the flow itself, not a copy; the main window takes its marks() from here for the
    // debugger.
    FileFlow &flow() { return flow_; }
    const std::string &path() const { return flow_.path(); }
    const TextFormat &format() const { return flow_.format(); }
    bool modified() const { return flow_.modified(); }
    QString title() const { return QString::fromStdString(flow_.title()); }
    std::string recoveryLabel() const { return flow_.recoveryLabel(); }

    void chooseAndOpen() { flow_.chooseAndOpen(); }
    bool open(const QString &path) { return flow_.open(localPath(path)); }
    void openAtStart(const QString &path) { flow_.openAtStart(localPath(path)); }
    void restore(const std::string &text, const RecoveryLabel &label) { flow_.restore(text, label); }
    bool save() { return flow_.save(); }
    bool saveAs() { return flow_.saveAs(); }
    bool mayDiscard() { return flow_.mayDiscard(); }

    Answer askToSaveChanges(const std::string &question) override;
    std::string askOpenPath(const std::string &folder) override;
    std::string askSavePath(const std::string &start) override;
    bool askToSaveAsUtf8(const std::string &question) override;
    void showError(const std::string &message) override;
    std::string documentsFolder() override;

signals:
    void titleChanged(const QString &title);

private:
    QWidget *window_;
    FileFlow flow_;
};

} // namespace lanque
