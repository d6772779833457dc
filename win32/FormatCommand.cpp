/*
 * Tidies one file in memory and writes either the result to standard output or the reason for
 * failure to standard error, with the exit code telling which.
 */
#include "FormatCommand.h"

#include "ConsoleOutput.h"
#include "DataDir.h"
#include "FileTidier.h"

namespace lanque {

int runFormatCommand(const std::string &file, const std::string &settingsPath)
{
    FormatOptions options = formatOptionsFromSettings({settingsPath, userSettingsFile()}, CodePage::system());
    TidiedFile tidied = tidyFile(file, options);
    if (!tidied.ok) {
        writeToConsole(STD_ERROR_HANDLE, "lanque: " + tidied.error + "\n");
        return 2;
    }
    writeBytesToConsole(STD_OUTPUT_HANDLE, tidied.bytes, tidied.text);
    return 0;
}

} // namespace lanque
