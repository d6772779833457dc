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
class MainWindow;

// Keeps the edit box's text in the recovery file: about two seconds after
// the last change and when the window closes. At start it puts the kept
// text back, caret at its end, coloured, with an empty undo history. When a
// save fails the window says so; when the save at close fails the user is
// asked before the text is lost.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = 2000;

    RecoveryKeeper(RecoveryStore store, QString folder, CodeStyleEdit *edit, CodeColorizer &colorizer,
                   QObject *parent = nullptr);

    // Keeps the window's text in the user's data folder from now on and
    // puts back what an earlier editor kept. With nowhere to keep it the
    // editor runs on, and the window shows that its text is not kept.
    static std::unique_ptr<RecoveryKeeper> attach(MainWindow &window, CodeColorizer &colorizer);

    // Puts the kept text into the edit box.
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
};

} // namespace lanque
