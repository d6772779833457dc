/*
 * Connects a window to a TextRecovery: changes in the edit box restart a timer whose expiry saves
 * the text, problems go to the window's notice line, and the close guard makes the final save. The
 * guard captures this object, so the destructor has to take it back while the window still exists.
 */
#include "RecoveryKeeper.h"

#include "CodeStyleEdit.h"
#include "FileCommands.h"
#include "MainWindow.h"
#include "SampleCommands.h"

#include <QMessageBox>
#include <QPushButton>

namespace lanque {

RecoveryKeeper::RecoveryKeeper(MainWindow &window, const DataDir &dir, const std::string &startFile)
    : window_(&window), recovery_(dir, window.editBox()->link(), window.fileCommands()->flow(), startFile)
{
    // Each change starts the countdown again, so steady typing puts the save off until a pause of
    // kQuietMs.
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] { recovery_.saveNow(); });
    recovery_.setOnProblemChanged(
        [&window](const std::string &problem) { window.showNotice(QString::fromStdString(problem)); });
    window.setCloseGuard([this, &window] { return saveBeforeClose(&window); });
    window.samples()->session().keepUntitledBeside(recovery_.store().path());   // before the text comes back
    recovery_.start();
    // Connected after start(), so changes signalled while the text is being put back do not start
    // the timer.
    connect(window.editBox(), &CodeStyleEdit::textModified, &quiet_, qOverload<>(&QTimer::start));
}

std::unique_ptr<RecoveryKeeper> RecoveryKeeper::attach(MainWindow &window, const QString &startFile)
{
    std::string start = startFile.isEmpty() ? std::string() : FileCommands::localPath(startFile);
    return std::make_unique<RecoveryKeeper>(window, userDataDir(), start);
}

// A window that outlives its keeper closes without it.
RecoveryKeeper::~RecoveryKeeper()
{
    if (window_)
        window_->setCloseGuard({});
}

bool RecoveryKeeper::saveBeforeClose(QWidget *dialogParent)
{
    // The save below covers the pending one, and the timer must not fire while the question is
    // open.
    quiet_.stop();
    if (recovery_.saveAtClose())
        return true;
    QMessageBox box(QMessageBox::Warning, dialogParent->windowTitle(),
                    QString::fromStdString(recovery_.closeQuestion()), QMessageBox::NoButton, dialogParent);
    QPushButton *stay = box.addButton(tr("留在编辑器"), QMessageBox::RejectRole);
    box.addButton(tr("仍然关闭"), QMessageBox::DestructiveRole);
    // Enter and Esc both mean staying; only a click on the other button lets the window close.
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() != stay;
}

} // namespace lanque
