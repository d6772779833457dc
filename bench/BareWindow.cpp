// lanque_bare_window: the least a Qt window with our parts shows: a main
// window with a menu bar and a QScintilla edit box, nothing of ours. Its
// start-up is the floor under lanque's in bench/startup.sh: the libraries
// loaded, Qt's platform, the fonts, the first show.
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("新建"));
    window.setCentralWidget(new QsciScintilla(&window));
    window.resize(555, 381);
    window.show();
    return app.exec();
}
