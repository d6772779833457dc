#include "CodeColorizer.h"
#include "CompileCheck.h"
#include "MainWindow.h"
#include "RecoveryKeeper.h"
#include "StyledDump.h"

#include <QApplication>
#include <QDir>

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

int runEditor(QApplication &app, const QString &settingsPath)
{
    gColorizer = std::make_unique<lanque::CodeColorizer>();
    lanque::MainWindow window(*gColorizer, settingsPath);
    window.OnCreated();
    auto keeper = lanque::RecoveryKeeper::attach(window, *gColorizer);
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
    bool styled = argc == 3 && std::string(argv[1]) == "--styled";
    if (styled && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!hasDisplay()) {
        std::fprintf(stderr, "lanque: no display to open the window on (DISPLAY is not set); "
                             "try it under a virtual one: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    QString styledPath = styled ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2])) : QString();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QString settingsPath = QCoreApplication::applicationDirPath() + "/set.ini";
    if (styled)
        return lanque::runStyledDump(styledPath, settingsPath);
    int code = runEditor(app, settingsPath);
    gColorizer.reset();
    return code;
}
