#include "CodeColorizer.h"
#include "FormatCommand.h"
#include "MainWindow.h"
#include "RecoveryKeeper.h"
#include "StyledDump.h"
#include "WindowsText.h"

#include <memory>
#include <ole2.h>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The one colouriser of the process; lives until exit.
std::unique_ptr<lanque::CodeColorizer> gColorizer;

std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring fullPath(const std::wstring &path)
{
    DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    if (length == 0 || GetFullPathNameW(path.c_str(), length, full.data(), nullptr) >= length)
        return path;
    full.resize(length - 1);
    return full;
}

std::vector<std::wstring> arguments()
{
    int count = 0;
    LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args(words, words + (words ? count : 0));
    LocalFree(words);
    return args;
}

int runEditor(const std::string &settingsPath)
{
    gColorizer = std::make_unique<lanque::CodeColorizer>();
    lanque::MainWindow window(*gColorizer, settingsPath);
    if (!window.create()) {
        MessageBoxW(nullptr, L"无法创建编辑器窗口。", L"蓝鹊牌G++编辑器", MB_OK | MB_ICONERROR);
        return 1;
    }
    window.OnCreated();
    auto keeper = lanque::RecoveryKeeper::attach(window, *gColorizer);
    window.show();
    return window.run();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using lanque::windows::ansiFromWide;
    std::vector<std::wstring> args = arguments();
    if (args.size() == 3 && args[1] == L"--format")
        return lanque::runFormatCommand(ansiFromWide(args[2]), ansiFromWide(programFolder() + L"\\set.ini"));
    bool styled = args.size() == 3 && args[1] == L"--styled";
    std::wstring styledPath = styled ? fullPath(args[2]) : std::wstring();
    // Drag and drop into the edit box needs OLE on this thread.
    OleInitialize(nullptr);
    std::wstring folder = programFolder();
    SetCurrentDirectoryW(folder.c_str());
    std::string settingsPath = ansiFromWide(folder + L"\\set.ini");
    int code = styled ? lanque::runStyledDump(ansiFromWide(styledPath), settingsPath) : runEditor(settingsPath);
    gColorizer.reset();
    OleUninitialize();
    return code;
}
