/*
 * Opens the file, builds a window that is never shown, pastes the text, colours it and prints a
 * description of the lines. A failure to read or to create the window is told on standard error
 * and ends with 2 before anything reaches standard output.
 */
#include "StyledDump.h"

#include "CodeColorizer.h"
#include "ConsoleOutput.h"
#include "DocumentFile.h"
#include "MainWindow.h"
#include "StyledText.h"

namespace lanque {

int runStyledDump(const std::string &path, const std::string &settingsPath)
{
    const CodePage &page = CodePage::system();
    OpenedFile file = DocumentFile::open(path, LineEnd::CrLf);
    if (!file.ok) {
        writeToConsole(STD_ERROR_HANDLE, "lanque: cannot read " + page.toUtf8(path) + ": " + file.error + "\n");
        return 2;
    }
    // Declared before the window that refers to it, so it is destroyed after it.
    CodeColorizer colorizer;
    MainWindow window(colorizer, settingsPath);
    if (!window.create()) {
        writeToConsole(STD_ERROR_HANDLE, "lanque: cannot create the edit box\n");
        return 2;
    }
    window.OnCreated();
    window.editBox().pasteText(file.text);
    colorizer.ColorAll();   // what the paint after the paste would do
    writeToConsole(STD_OUTPUT_HANDLE, describeStyledLines(window.editBox().link(), CodePage::utf8()));
    return 0;
}

} // namespace lanque
