#pragma once

#include "RecoveryStore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QWidget;

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;
class FileCommands;
class MainWindow;

// Keeps the edit box's text in the recovery file, with the file it belongs
// to: about two seconds after the last change and when the window closes.
// At start it puts the kept text back, caret at its end, coloured: a text of
// no file with an empty undo history, a file's text as that file's unsaved
// changes. When a save fails the window says so; when the save at close
// fails the user is asked before the text is lost.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = 2000;

    RecoveryKeeper(RecoveryStore store, QString folder, CodeStyleEdit *edit, CodeColorizer &colorizer,
                   QObject *parent = nullptr);

    // Keeps the window's text in the user's data folder from now on and
    // puts back what an earlier editor kept. With nowhere to keep it the
    // editor runs on, and the window shows that its text is not kept.
    // Given a start file, opens that instead, unless the kept text is that
    // file's; another file's or a new text's kept text then stays in its
    // recovery file, and this editor keeps its text in a fresh one.
    static std::unique_ptr<RecoveryKeeper> attach(MainWindow &window, CodeColorizer &colorizer,
                                                  const QString &startFile = QString());

    // The file and format kept with the text come from here from now on.
    void setFiles(FileCommands *files) { files_ = files; }
    // Puts the kept text into the edit box (as its file's, when it has one).
    void restore();
    // Writes the text now; false on failure, which problem() then describes.
    bool saveNow();
    // The final save; when it fails, asks the user whether to close anyway.
    // True when the window may close.
    bool saveBeforeClose(QWidget *dialogParent);
    // Why the last save failed, for the user; empty once one succeeds.
    const QString &problem() const { return problem_; }
    const RecoveryStore &store() const { return store_; }

signals:
    // problem() changed: a save failed, or saving works again (empty).
    void problemChanged(const QString &problem);

private:
    void setProblem(const QString &problem);

    RecoveryStore store_;
    QString folder_;
    CodeStyleEdit *edit_;
    CodeColorizer &colorizer_;
    QTimer quiet_;
    QString problem_;
    FileCommands *files_ = nullptr;
};

} // namespace lanque
