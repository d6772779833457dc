#pragma once

#include <string>

namespace lanque {

// What a window supplies to the file flow: its questions, file dialogs and
// messages. Texts are UTF-8; paths are in the system's code page. Every
// question is modal: it returns the user's answer.
class FileQuestions {
public:
    enum class Answer { Save, Discard, Cancel };

    virtual ~FileQuestions() = default;

    // The question with the buttons 保存 / 不保存 / 取消 (Esc: 取消).
    virtual Answer askToSaveChanges(const std::string &question) = 0;
    // The file to open, the dialog starting in the folder; empty: cancelled.
    virtual std::string askOpenPath(const std::string &folder) = 0;
    // Where to save, the dialog starting at the path (a file, or a folder
    // for a new text); a name typed without an extension gets ".cpp", an
    // existing file is confirmed first. Empty: cancelled.
    virtual std::string askSavePath(const std::string &start) = 0;
    // The question with the buttons 改用 UTF-8 保存 / 取消: true for UTF-8.
    virtual bool askToSaveAsUtf8(const std::string &question) = 0;
    virtual void showError(const std::string &message) = 0;
    // The user's documents folder (文档), where a new text's dialogs start;
    // empty when there is none.
    virtual std::string documentsFolder() = 0;
};

} // namespace lanque
