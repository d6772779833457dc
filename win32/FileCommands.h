#pragma once

#include "FileFlow.h"
#include "FileQuestions.h"

#include <functional>
#include <string>
#include <windows.h>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;

// The 文件 menu of the Win32 window: the shared FileFlow, asking through the
// system's message boxes and file dialogs. The title goes on the window.
class FileCommands : public FileQuestions {
public:
    // window: the main window, owner of every dialog; edit: its edit box.
    FileCommands(HWND window, CodeStyleEdit &edit, CodeColorizer &colorizer);
    FileCommands(const FileCommands &) = delete;
    FileCommands &operator=(const FileCommands &) = delete;

    FileFlow &flow() { return flow_; }
    const FileFlow &flow() const { return flow_; }
    // Called after the title has changed (the text may belong to another file).
    std::function<void()> onTitleChanged;

    Answer askToSaveChanges(const std::string &question) override;
    std::string askOpenPath(const std::string &folder) override;
    std::string askSavePath(const std::string &start) override;
    bool askToSaveAsUtf8(const std::string &question) override;
    void showError(const std::string &message) override;
    std::string documentsFolder() override;

private:
    HWND window_;
    FileFlow flow_;
};

} // namespace lanque
