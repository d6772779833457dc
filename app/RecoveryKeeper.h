#pragma once

#include "RecoveryStore.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;
class MainWindow;

// Keeps the edit box's text in the recovery file: about two seconds after
// the last change and when the window closes. At start it puts the kept
// text back, caret at its end, coloured, with an empty undo history.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = 2000;

    RecoveryKeeper(RecoveryStore store, CodeStyleEdit *edit, CodeColorizer &colorizer,
                   QObject *parent = nullptr);

    // Keeps the window's text in the user's data folder from now on and
    // puts back what an earlier editor kept. Null (with a warning on
    // standard error) when there is nowhere to keep it; the editor runs on.
    static std::unique_ptr<RecoveryKeeper> attach(MainWindow &window, CodeColorizer &colorizer);

    // Puts the kept text into the edit box.
    void restore();
    // Writes the text now; false (and a warning on standard error) on failure.
    bool saveNow();
    const RecoveryStore &store() const { return store_; }

private:
    RecoveryStore store_;
    CodeStyleEdit *edit_;
    CodeColorizer &colorizer_;
    QTimer quiet_;
};

} // namespace lanque
