/*
 * Opens the file first, so an unreadable one returns 2 before any window exists; otherwise pastes
 * its text into a real MainWindow, lets it paint, and prints describeStyledLines for the edit box
 * with the colouriser's code page.
 */
#include "StyledDump.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DocumentFile.h"
#include "MainWindow.h"
#include "StyledText.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace lanque {

int runStyledDump(const QString &path, const QString &settingsPath)
{
    OpenedFile file = DocumentFile::open(QFile::encodeName(path).toStdString(), LineEnd::Lf);
    if (!file.ok) {
        std::fprintf(stderr, "lanque: cannot read %s: %s\n", qPrintable(path), file.error.c_str());
        return 2;
    }
    CodeColorizer colorizer;
    MainWindow window(colorizer, settingsPath);
    window.OnCreated();
    window.show();
    window.editBox()->pasteText(QByteArray::fromStdString(file.text));
    // repaint() paints at once instead of queueing, and processEvents() then delivers what is
    // pending, both before the styles are read.
    window.editBox()->viewport()->repaint();
    QCoreApplication::processEvents();
    std::string out = describeStyledLines(window.editBox()->link(), colorizer.codePage());
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace lanque
