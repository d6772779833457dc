/*
 * Joins a SampleSession to the Qt window: supplies it with the current text and settings, polls it
 * from a timer, and hands its changes to the panel, the problem list and the failed signal. The
 * constructor sets the callbacks before its first followText, so what that call changes can
 * already be drawn. Running samples and listening share one timer, which stops when the session no
 * longer wants polling. The panel is made on demand by panel(), usually through draw().
 */
#include "SampleCommands.h"

#include "CaseEditDialog.h"
#include "CodeColorizer.h"
#include "FileCommands.h"
#include "ProblemList.h"
#include "SamplePanel.h"
#include "SearchPath.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace lanque {

SampleCommands::SampleCommands(FileCommands &files, CodeColorizer &colorizer, ProblemList &problems,
                               std::function<std::vector<std::string>()> settingsFiles, QMainWindow *window)
    : QObject(window), session_(files.flow(), [&colorizer] { return colorizer.GetAllText(); }, colorizer.codePage()),
      problems_(problems), settingsFiles_(std::move(settingsFiles)), window_(window)
{
    session_.model().setOnChanged([this] { draw(); });
    session_.run().setOnProblems([this](const std::vector<Diagnostic> &rows) { problems_.showDiagnostics(rows); });
    session_.run().setOnFailed([this](const std::string &message) { emit failed(QString::fromStdString(message)); });
    session_.setOnNotice([this](const std::string &notice) { showNotice(QString::fromStdString(notice)); });
    connect(&files, &FileCommands::titleChanged, this, [this] { session_.followText(); });
    timer_.setInterval(SampleSession::kPollMs);
    connect(&timer_, &QTimer::timeout, this, &SampleCommands::poll);
    session_.followText();
}

SamplePanel *SampleCommands::panel()
{
    if (panel_)
        return panel_;
    // Set before anything is drawn, so a later call returns this same panel. The window is its
    // parent and deletes it.
    panel_ = new SamplePanel(window_);
    window_->addDockWidget(Qt::RightDockWidgetArea, panel_);
    connect(panel_, &SamplePanel::actionChosen, this, &SampleCommands::choose);
    connect(panel_, &SamplePanel::rowSelected, this, [this](int row) { session_.model().select(row); });
    // Brings the new panel up to date with the notice and model state that came before it existed.
    panel_->showNotice(notice_);
    panel_->draw(session_.model());
    return panel_;
}

// A hidden panel not built yet stays unbuilt; one built now draws itself.
void SampleCommands::draw()
{
    if (panel_)
        panel_->draw(session_.model());
    else if (session_.model().visible())
        panel();
}

void SampleCommands::showNotice(const QString &notice)
{
    notice_ = notice;
    if (panel_)
        panel_->showNotice(notice);
}

void SampleCommands::runSamples()
{
    refreshSearchPath();
    // The settings files are asked for again at each run, not remembered from the start.
    session_.runSamples(settingsFiles_());
    startPolling();
}

void SampleCommands::listen()
{
    // With listening switched off in the settings, neither a port nor the timer is touched.
    SampleSettings settings = sampleSettingsFrom(settingsFiles_());
    if (settings.listen)
        listenOn(settings.port);
}

void SampleCommands::listenOn(int port)
{
    session_.listenOn(port);
    startPolling();
}

void SampleCommands::startPolling()
{
    // When the session has nothing to wait for, the timer stays off. Calling start() on a running
    // timer only begins its interval again.
    if (session_.wantsPolling())
        timer_.start();
}

void SampleCommands::poll()
{
    session_.poll();
    // Asked after the poll, since that poll may have finished the last piece of work.
    if (!session_.wantsPolling())
        timer_.stop();
}

void SampleCommands::choose(PanelAction action)
{
    // The session's three ways to ask the user: edit a case, read the clipboard, confirm a
    // removal. The clipboard is read only when its callback is called.
    PanelAsking ask{[this](SampleCase &sample) { return CaseEditDialog::edit(window_, sample); },
                    [] { return QGuiApplication::clipboard()->text().toStdString(); },
                    [this](const std::string &question) { return askToRemove(question); }};
    saved(session_.choose(action, ask));
}

bool SampleCommands::askToRemove(const std::string &question)
{
    QMessageBox box(QMessageBox::Question, window_->windowTitle(), QString::fromStdString(question),
                    QMessageBox::NoButton, window_);
    QPushButton *remove = box.addButton(tr("删除"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Enter and Esc both choose the cancel button, so a case goes only after a deliberate choice
    // of 删除.
    return box.clickedButton() == remove;
}

void SampleCommands::saved(bool ok)
{
    if (!ok)
        emit failed(QString::fromStdString(session_.model().saveError()));
}

} // namespace lanque
