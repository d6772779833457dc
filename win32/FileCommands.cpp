/*
 * Answers the questions of the shared FileFlow with Windows dialogs. FileFlow calls back through
 * the FileQuestions interface, and each answer is turned from a button index or a wide path into
 * what it expects. Paths cross that interface in the ANSI code page, while messages and titles are
 * UTF-8, so the two need different conversions.
 */
#include "FileCommands.h"

#include "CodeStyleEdit.h"
#include "QuestionBox.h"
#include "WindowsText.h"

#include <commdlg.h>
#include <shlobj.h>

namespace lanque {

namespace {

constexpr DWORD kPathChars = MAX_PATH * 4;

bool isFolder(const std::wstring &path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The path the user chose in a file dialog starting at `start` (a folder,
// or a file whose folder it opens in); empty when it was cancelled.
std::string askForPath(HWND owner, const std::string &start, bool saving)
{
    std::wstring wideStart = windows::wideFromAnsi(start);
    std::wstring folder = isFolder(wideStart) ? wideStart : std::wstring();
    std::wstring file(kPathChars, L'\0');
    // A start that is not an existing folder is put in the name field as the suggestion. One
    // character is held back so that the buffer still ends in a zero.
    if (folder.empty())
        wideStart.copy(file.data(), kPathChars - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The filter is a list of zero-separated pairs ended by an empty string; the literal's own
    // closing zero supplies that end.
    dialog.lpstrFilter = L"C++ 源文件 (*.cpp;*.h)\0*.cpp;*.cc;*.cxx;*.c;*.h;*.hpp\0所有文件 (*.*)\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kPathChars;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = L"cpp";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    bool chosen = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // c_str() stops the conversion at the first zero; the string itself still has the full buffer
    // length.
    return chosen ? windows::ansiFromWide(file.c_str()) : std::string();
}

} // namespace

FileCommands::FileCommands(HWND window, CodeStyleEdit &edit, CodeColorizer &colorizer)
    : window_(window), flow_(edit.link(), colorizer, *this)
{
    flow_.setOnTitleChanged([this](const std::string &title) {
        SetWindowTextW(window_, windows::wideFromUtf8(title).c_str());
        if (onTitleChanged)
            onTitleChanged();
    });
    // LiveCheck::attach later wraps this handler, so it must be set before that.
    edit.savePointChanged = [this] { flow_.savePointChanged(); };
}

FileQuestions::Answer FileCommands::askToSaveChanges(const std::string &question)
{
    // In the order of the buttons below, whose index picks the answer: button 1, 不保存, gives
    // Discard.
    static const Answer answers[] = {Answer::Save, Answer::Discard, Answer::Cancel};
    return answers[askWithButtons(window_, question, {"保存", "不保存", "取消"})];
}

std::string FileCommands::askOpenPath(const std::string &folder)
{
    return askForPath(window_, folder, false);
}

std::string FileCommands::askSavePath(const std::string &start)
{
    return askForPath(window_, start, true);
}

bool FileCommands::askToSaveAsUtf8(const std::string &question)
{
    return askWithButtons(window_, question, {"改用 UTF-8 保存", "取消"}) == 0;
}

void FileCommands::showError(const std::string &message)
{
    MessageBoxW(window_, windows::wideFromUtf8(message).c_str(), L"蓝鹊牌G++编辑器", MB_OK | MB_ICONWARNING);
}

// 文档 (CSIDL_PERSONAL); empty when the system names none.
std::string FileCommands::documentsFolder()
{
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    return windows::ansiFromWide(folder);
}

} // namespace lanque
