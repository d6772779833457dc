#include "StyledDump.h"

#include "CodeColorizer.h"
#include "CompileReport.h"
#include "ConsoleOutput.h"
#include "FileRead.h"
#include "MainWindow.h"
#include "StyledText.h"

namespace lanque {

int runStyledDump(const std::string &path, const std::string &settingsPath)
{
    const CodePage &page = CodePage::system();
    FileRead file = readRegularFile(path, kMaxSourceBytes);
    if (!file.ok()) {
        writeToConsole(STD_ERROR_HANDLE, "lanque: cannot read " + page.toUtf8(path) + ": " + page.toUtf8(file.error) +
                                             "\n");
        return 2;
    }
    CodeColorizer colorizer;
    MainWindow window(colorizer, settingsPath);
    if (!window.create()) {
        writeToConsole(STD_ERROR_HANDLE, "lanque: cannot create the edit box\n");
        return 2;
    }
    window.OnCreated();
    window.editBox().pasteText(colorizer.codePage().toUtf8(file.bytes));
    colorizer.ColorAll();   // what the paint after the paste would do
    writeToConsole(STD_OUTPUT_HANDLE, describeStyledLines(window.editBox().link(), CodePage::utf8()));
    return 0;
}

} // namespace lanque
