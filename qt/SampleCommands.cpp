#include "SampleCommands.h"

#include "CaseEditDialog.h"
#include "CodeColorizer.h"
#include "FileCommands.h"
#include "ProblemList.h"
#include "SamplePanel.h"
#include "SearchPath.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lanque {

SampleCommands::SampleCommands(FileCommands &files, CodeColorizer &colorizer, ProblemList &problems,
                               SamplePanel &panel, std::function<std::vector<std::string>()> settingsFiles,
                               QWidget *window)
    : QObject(window), session_(files.flow(), [&colorizer] { return colorizer.GetAllText(); }, colorizer.codePage()),
      panel_(panel), problems_(problems), settingsFiles_(std::move(settingsFiles)), window_(window)
{
    SamplePanelModel &model = session_.model();
    model.setOnChanged([this] { panel_.draw(session_.model()); });
    session_.run().setOnProblems([this](const std::vector<Diagnostic> &rows) { problems_.showDiagnostics(rows); });
    session_.run().setOnFailed([this](const std::string &message) { emit failed(QString::fromStdString(message)); });
    session_.setOnNotice([this](const std::string &notice) { panel_.showNotice(QString::fromStdString(notice)); });
    connect(&files, &FileCommands::titleChanged, this, [this] { session_.followText(); });
    connect(&panel, &SamplePanel::actionChosen, this, &SampleCommands::choose);
    connect(&panel, &SamplePanel::rowSelected, this, [this](int row) { session_.model().select(row); });
    timer_.setInterval(SampleSession::kPollMs);
    connect(&timer_, &QTimer::timeout, this, &SampleCommands::poll);
    session_.followText();
}

void SampleCommands::runSamples()
{
    refreshSearchPath();
    session_.runSamples(settingsFiles_());
    startPolling();
}

void SampleCommands::listen()
{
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
    if (session_.wantsPolling())
        timer_.start();
}

void SampleCommands::poll()
{
    session_.poll();
    if (!session_.wantsPolling())
        timer_.stop();
}

void SampleCommands::choose(PanelAction action)
{
    PanelAsking ask{[this](SampleCase &sample) { return CaseEditDialog::edit(window_, sample); },
                    [] { return QGuiApplication::clipboard()->text().toStdString(); }};
    saved(session_.choose(action, ask));
}

void SampleCommands::saved(bool ok)
{
    if (!ok)
        emit failed(QString::fromStdString(session_.model().saveError()));
}

} // namespace lanque
