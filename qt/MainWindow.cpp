/*
 * Assembles the editor window and routes each menu command to the object that carries it out. The
 * constructor builds the menus, then the edit box with its helpers, then the handlers, because
 * wireCommands() looks up actions that must exist by then. OnCreated() is a second stage that
 * binds the colouriser, indenter and bracket highlight to the edit box and applies the settings.
 * Program runs and installers share one poll timer, which runs while either has something to wait
 * for.
 */
#include "MainWindow.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DataDir.h"
#include "DebugCommands.h"
#include "EditorFont.h"
#include "EditorTidier.h"
#include "FileCommands.h"
#include "FileMessages.h"
#include "HelpWindow.h"
#include "IndentSetting.h"
#include "CheckSetting.h"
#include "InstallerLauncher.h"
#include "LiveCheck.h"
#include "LiveCheckSetting.h"
#include "ProblemList.h"
#include "RunLauncher.h"
#include "SampleCommands.h"
#include "SearchPath.h"
#include "TerminalSetting.h"
#include "WindowSize.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>
#include <cstdio>

namespace lanque {

namespace {
// The size used when the settings hold none.
constexpr QSize kWindowSize(555, 381);
}

MainWindow::MainWindow(CodeColorizer &colorizer, QString settingsPath, QWidget *parent)
    : QMainWindow(parent), colorizer_(colorizer), settingsPath_(std::move(settingsPath))
{
    setWindowTitle(QStringLiteral("蓝鹊牌G++编辑器"));
    // With CustomizeWindowHint Qt asks only for the parts listed, here a title, a system menu and
    // a close button, with no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildEditBox();
    wireCommands();
    WindowSize kept = WindowSize::read(settingsFiles());
    // Remembered because placeCentred() places the window by it and keepSize() compares with it on
    // closing.
    startSize_ = kept.kept() ? QSize(kept.width, kept.height) : kWindowSize;
    resize(startSize_);
    placeCentred();
}

// The edit box reports its changes and paints to the colouriser.
void MainWindow::buildEditBox()
{
    editBox_ = new CodeStyleEdit(this);
    editBox_->setObjectName(QStringLiteral("代码编辑框1"));
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(editBox_);
    problems_ = new ProblemList(editBox_, split);
    split->addWidget(problems_);
    // Extra height goes to the editor, while the problem list keeps its own.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setChildrenCollapsible(false);
    setCentralWidget(split);
    connect(editBox_, &CodeStyleEdit::textModified, this,
            [this](int position, int type, int linesAdded, int length) {
                colorizer_.notifyModified(position, type, linesAdded, length);
                braces_.notifyModified(position, type, linesAdded, length);
                firstColumn_.notifyModified(type);
            });
    // The bracket highlight reads the styles the colouring has just set.
    connect(editBox_, &CodeStyleEdit::updated, this, [this] {
        colorizer_.ColorAll();
        braces_.update();
        firstColumn_.update();
    });
    connect(editBox_, &CodeStyleEdit::resized, this, [this] { firstColumn_.showFirstColumn(); });
    connect(editBox_, &CodeStyleEdit::charAdded, this, [this](int ch) { indenter_.charAdded(ch); });
    // The answer goes back through the pointer, so this has to run as a direct call inside the
    // signal; a queued one would write after the sender had gone on.
    connect(editBox_, &CodeStyleEdit::typing, this, [this](const QByteArray &utf8, bool *handled) {
        *handled = indenter_.typing(std::string_view(utf8.constData(), utf8.size()));
    });
    connect(editBox_, &CodeStyleEdit::composingChanged, this,
            [this](bool composing) { colorizer_.setComposing(composing); });
    liveCheck_ = new LiveCheck(editBox_, colorizer_, problems_, userCacheDir().path, this);
    debug_ = new DebugCommands(this, editBox_, colorizer_, problems_);
    // Evaluated at each request, so the debugger gets the terminal the settings name at that
    // moment.
    debug_->terminal = [this] { return terminalFromSettings(settingsFiles()); };
    files_ = new FileCommands(editBox_, colorizer_, this);
    connect(files_, &FileCommands::titleChanged, this, &QWidget::setWindowTitle);
    // Takes the file commands and the problem list by reference, so both must have been created
    // above.
    samples_ = new SampleCommands(*files_, colorizer_, *problems_, [this] { return settingsFiles(); }, this);
    connect(samples_, &SampleCommands::failed, this, &MainWindow::showProblem);
}

// Defined here, where RunLauncher and InstallerLauncher are complete types, as deleting them
// through a unique_ptr requires.
MainWindow::~MainWindow() = default;

SamplePanel *MainWindow::samplePanel() const
{
    return samples_->panel();
}

void MainWindow::wireCommands()
{
    launcher_ = std::make_unique<RunLauncher>();
    installer_ = std::make_unique<InstallerLauncher>();
    // Each id in the handler table needs an action from buildMenus(), so a new command belongs in
    // both tables.
    for (auto &[id, handler] : commandHandlers())
        connect(action(id), &QAction::triggered, this, handler);
    launcher_->setOnFailed([this](const std::string &message) {
        QString text = QString::fromStdString(message);
        // Emitted before the message box, which blocks until the user closes it.
        emit runFailed(text);
        showProblem(text);
    });
    launcher_->setOnProgramEnded(
        [this](const std::string &log, bool analysing) {
            problems_->showCompileLog(QString::fromLocal8Bit(log.c_str()), analysing);
        });
    launcher_->setOnFinished([this] { emit runFinished(); });
    launcher_->setOnProblems([this](const std::vector<Diagnostic> &rows) { problems_->showDiagnostics(rows); });
    launcher_->setOnCompileEnded([this](const std::string &logPath) {
        // The log's path comes in the system's encoding, unlike the messages, which are UTF-8.
        QString path = QString::fromLocal8Bit(logPath.data(), static_cast<qsizetype>(logPath.size()));
        problems_->showCompileLog(path);
        emit compileEnded(path);
    });
    installer_->setOnFailed([this](const std::string &message) {
        QString text = QString::fromStdString(message);
        emit installFailed(text);
        showProblem(text);
    });
    launchTimer_.setInterval(RunLauncher::kPollMs);
    connect(&launchTimer_, &QTimer::timeout, this, &MainWindow::pollLaunchers);
}

void MainWindow::CompileAndRun(bool checked)
{
    // While a run is in progress the command does nothing, so two runs never share the launcher.
    if (launcher_->busy())
        return;
    refreshSearchPath();
    liveCheck_->checker().compiled();
    RunChecks checks{checked, checkSecondsFromSettings(settingsFiles(), colorizer_.codePage())};
    launcher_->start(colorizer_.GetAllText(), terminalFromSettings(settingsFiles()), checks);
    // start() may leave nothing to wait for, and then the timer stays off.
    if (launcher_->busy())
        launchTimer_.start();
}

void MainWindow::InstallToolchain()
{
    installer_->start(terminalFromSettings(settingsFiles()));
    // The timer may already be running for a program; starting it again merely restarts its
    // interval.
    if (installer_->watching())
        launchTimer_.start();
}

// Moves a run on and waits for ended installers; stops once neither waits.
void MainWindow::pollLaunchers()
{
    launcher_->poll();
    installer_->poll();
    if (!launcher_->busy() && !installer_->watching())
        launchTimer_.stop();
}

void MainWindow::showProblem(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

std::map<CommandId, std::function<void()>> MainWindow::commandHandlers()
{
    // Makes a handler that sends one Scintilla message without arguments.
    auto zoom = [this](int message) { return [this, message] { editBox_->SendScintilla(message); }; };
    return {
        {CommandId::Open, [this] { files_->chooseAndOpen(); }},
        {CommandId::Save, [this] { files_->save(); }},
        {CommandId::SaveAs, [this] { files_->saveAs(); }},
        {CommandId::Font, [this] { chooseFont(); }},
        {CommandId::ZoomIn, zoom(QsciScintillaBase::SCI_ZOOMIN)},
        {CommandId::ZoomOut, zoom(QsciScintillaBase::SCI_ZOOMOUT)},
        {CommandId::Tidy, [this] { tidyCode(); }},
        {CommandId::CompileAndRun, [this] { CompileAndRun(); }},
        {CommandId::CheckRun, [this] { CompileAndRun(true); }},
        {CommandId::RunSamples, [this] { samples_->runSamples(); }},
        {CommandId::StartOrContinue, [this] { debug_->startOrContinue(); }},
        {CommandId::StepOver, [this] { debug_->stepOver(); }},
        {CommandId::StepInto, [this] { debug_->stepInto(); }},
        {CommandId::StepOut, [this] { debug_->stepOut(); }},
        {CommandId::RunToCursor, [this] { debug_->runToCursor(); }},
        {CommandId::StopDebugging, [this] { debug_->stopDebugging(); }},
        {CommandId::ToggleBreakpoint, [this] { debug_->toggleBreakpoint(); }},
        {CommandId::InstallToolchain, [this] { InstallToolchain(); }},
        {CommandId::Help, [this] { showHelp(); }},
    };
}

// The menus and keys of the shared command table.
void MainWindow::buildMenus()
{
    // commandMenus() sets the order of the menus in the bar; the map only finds a menu again by
    // its title.
    std::map<std::string_view, QMenu *> menus;
    for (std::string_view title : commandMenus())
        menus[title] = menuBar()->addMenu(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    for (const EditorCommand &command : editorCommands()) {
        // A command's menu title must be one of commandMenus(): for an unknown title the map would
        // add a null menu. The lengths are passed because a string_view need not end in a zero
        // byte.
        QAction *item = menus[command.menu]->addAction(
            QString::fromUtf8(command.text.data(), static_cast<qsizetype>(command.text.size())));
        item->setShortcut(QKeySequence(QString::fromUtf8(command.key.data(), static_cast<qsizetype>(command.key.size()))));
        actions_[command.id] = item;
    }
}

void MainWindow::placeCentred()
{
    // Without a screen the position is left to the system. At 555 by 381 on an area centred at
    // (960, 540), the halves round down to 277 and 190, which puts the corner at (683, 350).
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(startSize_.width() / 2, startSize_.height() / 2));
    }
}

// Put together at each call; commands that read it when they run see the settings as they stand
// then. Font and window size are written to the user's file alone.
std::vector<std::string> MainWindow::settingsFiles() const
{
    return {settingsPath_.toStdString(), userSettingsFile()};
}

void MainWindow::OnCreated()
{
    EditorFont font = EditorFont::read(settingsFiles(), colorizer_.codePage());
    ColorizerOptions options;
    options.fontFace = font.face;
    options.fontSize = font.size;
    colorizer_.Init(editBox_->link(), options);
    // The settings and the colouriser hold the face in the system's code page, while Qt's font
    // dialog needs it as Unicode.
    fontFace_ = QString::fromStdString(colorizer_.codePage().toUtf8(font.face));
    fontSize_ = font.size;
    // Printed instead of shown in a box, so starting does not wait for an answer.
    for (const std::string &warning : font.warnings)
        std::fprintf(stderr, "lanque: %s\n", warning.c_str());
    indenter_.Init(editBox_->link(), indentFromSettings(settingsFiles(), colorizer_.codePage()));
    braces_.Init(editBox_->link());
    firstColumn_.Init(editBox_->link());
    liveCheck_->checker().setEnabled(liveCheckFromSettings(settingsFiles()));
    // The marks belong to the file flow; the debugger is given a reference to them.
    debug_->attach(files_->flow().marks());
}

void MainWindow::chooseFont()
{
    // getFont() returns a font even after a cancel, so only this flag tells whether one was
    // picked.
    bool chosen = false;
    QFont font = QFontDialog::getFont(&chosen, QFont(fontFace_, fontSize_), this, tr("字体"),
                                      QFontDialog::DontUseNativeDialog);
    if (chosen)
        applyFont(font.family(), font.pointSize());
}

void MainWindow::applyFont(const QString &face, int size)
{
    fontFace_ = face;
    // heldSize() may change the number, so the editor, the next dialog and the settings file all
    // take fontSize_ from here on.
    fontSize_ = EditorFont::heldSize(size);
    ColorizerOptions options;
    options.fontFace = colorizer_.codePage().fromUtf8(face.toStdString());
    options.fontSize = fontSize_;
    colorizer_.Init(editBox_->link(), options);
    std::string ini = userSettingsFile();
    // The font is already in use at this point, so a failed write is reported but does not undo
    // it.
    FileWrite kept = EditorFont::save(ini, *options.fontFace, fontSize_);
    if (!kept.ok())
        showProblem(QString::fromStdString(FileMessages::writeFailed(ini, kept)));
}

void MainWindow::tidyCode()
{
    std::string error = tidyEditor(editBox_->link(), formatOptionsFromSettings(settingsFiles(), colorizer_.codePage()));
    // An empty string means the tidying succeeded.
    if (!error.empty())
        showProblem(QString::fromStdString(error));
}

void MainWindow::showHelp()
{
    // Created on first use and then kept, since closing it only hides it. As its parent, the main
    // window deletes it.
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The guard is optional, and without one the window closes unasked. A refusal returns before
    // keepSize(), so nothing is written for a window that stays open.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    keepSize();
    QMainWindow::closeEvent(event);
}

// The size the user left the window at is the next start's; a size the
// window started at is not written again.
void MainWindow::keepSize()
{
    // A maximised or full-screen size is the screen's, and keeping it would make the next normal
    // window that large. A window dragged back to its starting size is skipped as well.
    if (size() == startSize_ || isMaximized() || isFullScreen())
        return;
    std::string ini = userSettingsFile();
    FileWrite kept = WindowSize::save(ini, width(), height());
    // The window is already closing, so a failure goes to stderr and does not hold it up with a
    // box.
    if (!kept.ok())
        std::fprintf(stderr, "lanque: %s\n", FileMessages::writeFailed(ini, kept).c_str());
}

void MainWindow::showNotice(const QString &text)
{
    statusBar()->showMessage(text);
    // An empty text hides the bar and gives its height back to the editor.
    statusBar()->setVisible(!text.isEmpty());
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Goes through close(), so closeEvent() still asks the guard and keeps the size. The key gets
    // here only when the focused widget has not used it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace lanque
