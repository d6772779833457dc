/*
 * Reads the options from two settings files, tidies one file and writes its bytes to stdout, or
 * the reason for a failure to stderr.
 */
#include "FormatCommand.h"

#include "DataDir.h"
#include "FileTidier.h"

#include <QCoreApplication>

#include <cstdio>

namespace lanque {

int runFormatCommand(const std::string &file)
{
    std::string settingsPath = (QCoreApplication::applicationDirPath() + "/set.ini").toStdString();
    FormatOptions options = formatOptionsFromSettings({settingsPath, userSettingsFile()}, CodePage::system());
    TidiedFile tidied = tidyFile(file, options);
    if (!tidied.ok) {
        std::fprintf(stderr, "lanque: %s\n", tidied.error.c_str());
        return 2;
    }
    // Written by length, so a zero byte does not end the output.
    std::fwrite(tidied.bytes.data(), 1, tidied.bytes.size(), stdout);
    return 0;
}

} // namespace lanque
