#pragma once

#include "TextRecovery.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QWidget;

namespace lanque {

class MainWindow;

// The Qt window's side of the shared TextRecovery: the timer that keeps the
// text about two seconds after the last change, the notice below the edit
// box while it cannot be kept, and the question before closing then.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = TextRecovery::kQuietMs;

    RecoveryKeeper(MainWindow &window, const DataDir &dir, const std::string &startFile);
    ~RecoveryKeeper() override;

    // Keeps the window's text in the user's data folder from now on and
    // puts back what an earlier editor kept, or opens the start file (see
    // TextRecovery).
    static std::unique_ptr<RecoveryKeeper> attach(MainWindow &window, const QString &startFile = QString());

    // Writes the text now; false on failure, which problem() then describes.
    bool saveNow() { return recovery_.saveNow(); }
    // The final save; when it fails, asks the user whether to close anyway.
    // True when the window may close.
    bool saveBeforeClose(QWidget *dialogParent);
    QString problem() const { return QString::fromStdString(recovery_.problem()); }
    const RecoveryStore &store() const { return recovery_.store(); }

private:
    QPointer<MainWindow> window_;
    TextRecovery recovery_;
    QTimer quiet_;
};

} // namespace lanque
