/*
 * Runs the sample command with its two outputs joined to the console, the file name turned into
 * the code page and the given settings file listed before the user's own; the command's result is
 * returned unchanged.
 */
#include "SampleTestCheck.h"

#include "ConsoleOutput.h"
#include "DataDir.h"
#include "SampleTestCommand.h"
#include "WindowsText.h"

namespace lanque {

int runSampleTestCheck(const std::wstring &file, const std::string &settingsPath)
{
    CommandOutput output{[](std::string_view text) { writeToConsole(STD_OUTPUT_HANDLE, text); },
                         [](std::string_view text) { writeToConsole(STD_ERROR_HANDLE, text); }};
    return runSampleTestCommand(windows::ansiFromWide(file), {settingsPath, userSettingsFile()}, output);
}

} // namespace lanque
