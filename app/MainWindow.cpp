/*
 * Builds the editor's main window and routes events between its parts. The edit box's change and
 * update signals drive the colouriser, while menu actions start the run and installer launchers.
 * Failures of either launcher come back as a message box, and the compile log goes to the problem
 * list. The constructor lays out the widgets but does not bind the colouriser; OnCreated must
 * follow to do that with the configured font.
 */
#include "MainWindow.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "EditorFont.h"
#include "InstallerLauncher.h"
#include "ProblemList.h"
#include "RunLauncher.h"
#include "TerminalSetting.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

#include <cstdio>

namespace lanque {

namespace {
constexpr QSize kWindowSize(555, 381);
}

MainWindow::MainWindow(CodeColorizer &colorizer, QString settingsPath, QWidget *parent)
    : QMainWindow(parent), colorizer_(colorizer), settingsPath_(std::move(settingsPath))
{
    setWindowTitle(QStringLiteral("蓝鹊牌G++编辑器"));
    // CustomizeWindowHint switches off the default title-bar controls, leaving just those listed,
    // so there is no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The order matters: wireCommands connects the actions made by buildMenus and the problem list
    // made by buildEditBox, so both must exist by then.
    buildMenus();
    buildEditBox();
    wireCommands();
    resize(kWindowSize);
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
    // Index 0 is the edit box, so it takes the extra height when the window grows.
    split->setStretchFactor(0, 1);
    split->setChildrenCollapsible(false);
    setCentralWidget(split);
    connect(editBox_, &CodeStyleEdit::textModified, this,
            [this](int position, int type, int linesAdded) { colorizer_.notifyModified(position, type, linesAdded); });
    connect(editBox_, &CodeStyleEdit::updated, this, [this] { colorizer_.ColorAll(); });
    connect(editBox_, &CodeStyleEdit::composingChanged, this,
            [this](bool composing) { colorizer_.setComposing(composing); });
}

void MainWindow::wireCommands()
{
    launcher_ = new RunLauncher(this);
    installer_ = new InstallerLauncher(this);
    connect(compileAndRun_, &QAction::triggered, this, &MainWindow::CompileAndRun);
    connect(installToolchain_, &QAction::triggered, this, &MainWindow::InstallToolchain);
    connect(launcher_, &RunLauncher::failed, this, &MainWindow::showProblem);
    connect(launcher_, &RunLauncher::compileEnded, problems_, &ProblemList::showCompileLog);
    connect(installer_, &InstallerLauncher::failed, this, &MainWindow::showProblem);
}

void MainWindow::CompileAndRun()
{
    // A command given during a run is dropped, not queued.
    if (launcher_->busy())
        return;
    launcher_->start(colorizer_.GetAllText(), terminalFromSettings(settingsPath_.toStdString()));
}

void MainWindow::InstallToolchain()
{
    installer_->start(terminalFromSettings(settingsPath_.toStdString()));
}

void MainWindow::showProblem(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

void MainWindow::buildMenus()
{
    menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("保存"));
    menuBar()->addMenu(QStringLiteral("设置"))->addAction(QStringLiteral("字体"));
    compileAndRun_ = menuBar()->addMenu(QStringLiteral("编译"))->addAction(QStringLiteral("编译运行"));
    QMenu *about = menuBar()->addMenu(QStringLiteral("关于"));
    installToolchain_ = about->addAction(QStringLiteral("安装环境"));
    about->addAction(QStringLiteral("帮助"));
}

void MainWindow::placeCentred()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // Half the size is 277 by 190 in whole pixels: an available area of 1920 by 1040 at the
        // origin has its centre at (959, 519), so the window moves to (682, 329).
        move(area.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
    }
}

void MainWindow::OnCreated()
{
    EditorFont font = EditorFont::read(settingsPath_.toStdString(), colorizer_.codePage());
    ColorizerOptions options;
    options.fontFace = font.face;
    options.fontSize = font.size;
    colorizer_.Init(editBox_->link(), options);
    for (const std::string &warning : font.warnings)
        std::fprintf(stderr, "lanque: %s\n", warning.c_str());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // With no guard set the window closes freely; a guard that returns false keeps it open,
    // because the event is ignored and never reaches the base class.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showNotice(const QString &text)
{
    statusBar()->showMessage(text);
    // An empty text hides the bar as well as clearing it.
    statusBar()->setVisible(!text.isEmpty());
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // close() sends a close event, so the guard in closeEvent can still refuse Esc.
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace lanque
