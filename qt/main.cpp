/*
 * Reads the command line once and picks one of two routes. Help, compile, format, check and test
 * need no window: they run under a QCoreApplication at most and return their own exit code. The
 * styled dump and the editor share the second route, which needs a display or a chosen Qt
 * platform, a QApplication, and paths made absolute before the working directory moves to the
 * program's folder.
 */
#include "CodeColorizer.h"
#include "CommandLine.h"
#include "CompileCheck.h"
#include "FormatCommand.h"
#include "MainWindow.h"
#include "ProgramCheckCommand.h"
#include "RecoveryKeeper.h"
#include "SampleCommands.h"
#include "SampleTestCheck.h"
#include "StyledDump.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The one colouriser of the process; lives until exit.
std::unique_ptr<lanque::CodeColorizer> gColorizer;

// Asked before QApplication is built, because Qt aborts the process when it can't start a platform
// plugin. A set QT_QPA_PLATFORM counts too, since a platform such as offscreen needs no display.
bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Qt's own dialogs (files, fonts, buttons) speak Chinese like the rest.
void translateQt(QApplication &app)
{
    // The application owns the translator, which must live as long as it is installed. If loading
    // fails it is not installed, and Qt's dialogs keep their built-in texts.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// startFile: the file named on the command line (absolute), or empty.
int runEditor(QApplication &app, const QString &settingsPath, const QString &startFile)
{
    translateQt(app);
    // Created before the window, which is given a reference to it. The window and the keeper are
    // locals, so both are gone when this function returns and main resets the pointer.
    gColorizer = std::make_unique<lanque::CodeColorizer>();
    lanque::MainWindow window(*gColorizer, settingsPath);
    window.OnCreated();
    auto keeper = lanque::RecoveryKeeper::attach(window, startFile);
    window.samples()->listen();
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    using lanque::CommandLine;
    // Copied from argv before an application object exists, because Qt removes the arguments it
    // recognises itself.
    CommandLine command = CommandLine::read(std::vector<std::string>(argv, argv + argc));
    if (command.mode == CommandLine::Help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (command.mode == CommandLine::Compile) {
        QCoreApplication app(argc, argv);
        return lanque::runCompileCheck(QString::fromLocal8Bit(command.file.c_str()));
    }
    if (command.mode == CommandLine::Format) {
        QCoreApplication app(argc, argv);
        return lanque::runFormatCommand(command.file);
    }
    if (command.mode == CommandLine::Check) {
        QCoreApplication app(argc, argv);
        return lanque::runProgramCheck(QString::fromLocal8Bit(command.file.c_str()));
    }
    if (command.mode == CommandLine::Test) {
        QCoreApplication app(argc, argv);
        return lanque::runSampleTestCheck(QString::fromLocal8Bit(command.file.c_str()));
    }
    bool styled = command.mode == CommandLine::Styled;
    // Must come before hasDisplay(), which then finds the variable set, so a styled dump works
    // without a display. A platform the user chose is kept.
    if (styled && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!hasDisplay()) {
        std::fprintf(stderr, "lanque: no display to open the window on (DISPLAY is not set); "
                             "try it under a virtual one: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    // The menus stay in the window on every desktop, as on Windows; this
    // also spares the start a session-bus connection for a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The installed desktop entry's name, so the desktop matches the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lanque.Lanque"));
    // Resolved before setCurrent below: a.cpp given in /tmp/work becomes /tmp/work/a.cpp, whereas
    // afterwards it would be looked for in the program's folder.
    QString file = command.file.empty() ? QString()
                                        : QDir::current().absoluteFilePath(QFile::decodeName(command.file.c_str()));
    QString styledPath = styled ? file : QString();
    QString startFile = styled ? QString() : file;
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QString settingsPath = QCoreApplication::applicationDirPath() + "/set.ini";
    if (styled)
        return lanque::runStyledDump(styledPath, settingsPath);
    int code = runEditor(app, settingsPath, startFile);
    // Freed while the QApplication still exists, rather than during static destruction after main
    // has returned.
    gColorizer.reset();
    return code;
}
