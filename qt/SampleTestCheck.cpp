/*
 * Resolves the source path and the program folder's set.ini, then hands both to
 * runSampleTestCommand with one writer for stdout and one for stderr, and returns its result as it
 * is.
 */
#include "SampleTestCheck.h"

#include "DataDir.h"
#include "SampleTestCommand.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace lanque {

namespace {

void print(std::FILE *stream, std::string_view text)
{
    // A string_view need not end in a NUL, so its size bounds the write; flushing each piece keeps
    // the two streams in order.
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace

int runSampleTestCheck(const QString &file)
{
    std::string path = QDir::current().absoluteFilePath(file).toLocal8Bit().toStdString();
    std::string programIni = (QCoreApplication::applicationDirPath() + "/set.ini").toLocal8Bit().toStdString();
    CommandOutput output{[](std::string_view text) { print(stdout, text); },
                         [](std::string_view text) { print(stderr, text); }};
    return runSampleTestCommand(path, {programIni, userSettingsFile()}, output);
}

} // namespace lanque
