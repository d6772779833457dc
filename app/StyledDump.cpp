/*
 * Prints the colouring of a file by running the real window instead of calling the colouriser on
 * bare text. The file is read before any window exists, so a failed read returns early.
 */
#include "StyledDump.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "MainWindow.h"
#include "StyledText.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace lanque {

namespace {

bool readFile(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    // readAll returns whatever it got and reports no failure itself, so the error state is checked
    // afterwards.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

int runStyledDump(const QString &path, const QString &settingsPath)
{
    QByteArray bytes;
    QString error;
    if (!readFile(path, bytes, error)) {
        std::fprintf(stderr, "lanque: cannot read %s: %s\n", qPrintable(path), qPrintable(error));
        return 2;
    }
    CodeColorizer colorizer;
    MainWindow window(colorizer, settingsPath);
    window.OnCreated();
    window.show();
    std::string utf8 = colorizer.codePage().toUtf8(bytes.toStdString());
    window.editBox()->pasteText(QByteArray::fromStdString(utf8));
    // Paints and handles pending events first, so that colouring driven by them has run before the
    // styles are read.
    window.editBox()->viewport()->repaint();
    QCoreApplication::processEvents();
    std::string out = describeStyledLines(window.editBox()->link(), colorizer.codePage());
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace lanque
