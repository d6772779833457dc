#include "CodeColorizer.h"
#include "CompileCheck.h"
#include "FormatCommand.h"
#include "MainWindow.h"
#include "RecoveryKeeper.h"
#include "StyledDump.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The one colouriser of the process; lives until exit.
std::unique_ptr<lanque::CodeColorizer> gColorizer;

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Qt's own dialogs (files, fonts, buttons) speak Chinese like the rest.
void translateQt(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// startFile: the file named on the command line (absolute), or empty.
int runEditor(QApplication &app, const QString &settingsPath, const QString &startFile)
{
    translateQt(app);
    gColorizer = std::make_unique<lanque::CodeColorizer>();
    lanque::MainWindow window(*gColorizer, settingsPath);
    window.OnCreated();
    auto keeper = lanque::RecoveryKeeper::attach(window, *gColorizer, startFile);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--compile") {
        QCoreApplication app(argc, argv);
        return lanque::runCompileCheck(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::string(argv[1]) == "--format") {
        QCoreApplication app(argc, argv);
        return lanque::runFormatCommand(argv[2]);
    }
    bool styled = argc == 3 && std::string(argv[1]) == "--styled";
    if (styled && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!hasDisplay()) {
        std::fprintf(stderr, "lanque: no display to open the window on (DISPLAY is not set); "
                             "try it under a virtual one: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    // The installed desktop entry's name, so the desktop matches the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lanque.Lanque"));
    QString styledPath = styled ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2])) : QString();
    bool withFile = argc == 2 && std::string(argv[1]).rfind("--", 0) != 0;
    QString startFile = withFile ? QDir::current().absoluteFilePath(QFile::decodeName(argv[1])) : QString();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QString settingsPath = QCoreApplication::applicationDirPath() + "/set.ini";
    if (styled)
        return lanque::runStyledDump(styledPath, settingsPath);
    int code = runEditor(app, settingsPath, startFile);
    gColorizer.reset();
    return code;
}
