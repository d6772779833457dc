/*
 * Reads the command line, chooses the mode and returns that mode's exit code. Help and compiling
 * are answered first; the other modes run with the program's folder as the current one and take
 * their settings from set.ini there. The editor itself is built in runEditor(), which stays in the
 * window's message loop until the user closes it.
 */
#include "CodeColorizer.h"
#include "CommandLine.h"
#include "CompileCheck.h"
#include "ConsoleOutput.h"
#include "FormatCommand.h"
#include "MainWindow.h"
#include "ProgramCheckCommand.h"
#include "RecoveryKeeper.h"
#include "SampleTestCheck.h"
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
    // A result equal to the buffer's size means the path was cut, so the buffer doubles, from 260
    // to 520 and on. A failure returns 0 and ends the loop with an empty path.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path.substr(0, path.find_last_of(L'\\'));
}

// The first call returns the size with the terminating null, the second the length without it: for
// C:\a.cpp 9 and then 8, hence the resize to length - 1. If either call fails, the path comes back
// as it was given.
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
    // The first word is the program's own name. When the split fails words is null, the range is
    // empty and LocalFree accepts the null.
    std::vector<std::wstring> args(words, words + (words ? count : 0));
    LocalFree(words);
    return args;
}

// startFile: the file named on the command line (full path), or empty.
int runEditor(const std::string &settingsPath, const std::string &startFile)
{
    gColorizer = std::make_unique<lanque::CodeColorizer>();
    lanque::MainWindow window(*gColorizer, settingsPath);
    if (!window.create()) {
        MessageBoxW(nullptr, L"无法创建编辑器窗口。", L"蓝鹊牌G++编辑器", MB_OK | MB_ICONERROR);
        return 1;
    }
    window.OnCreated();
    auto keeper = lanque::RecoveryKeeper::attach(window, lanque::userDataDir(), startFile);
    window.samples().listen();
    window.show();
    return window.run();
}

// The command line in the code page, as the rest of the editor takes paths.
lanque::CommandLine readCommandLine()
{
    std::vector<std::string> words;
    for (const std::wstring &arg : arguments())
        words.push_back(lanque::windows::ansiFromWide(arg));
    lanque::CommandLine command = lanque::CommandLine::read(words);
    // Resolved against the folder the user started the program from. An empty name stays empty,
    // which runEditor() takes as no file.
    if (!command.file.empty())
        command.file = lanque::windows::ansiFromWide(fullPath(lanque::windows::wideFromAnsi(command.file)));
    return command;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using lanque::CommandLine;
    CommandLine command = readCommandLine();   // before the program's folder becomes the current one
    if (command.mode == CommandLine::Help) {
        lanque::writeToConsole(STD_OUTPUT_HANDLE, CommandLine::usage());
        return 0;
    }
    if (command.mode == CommandLine::Compile)
        return lanque::runCompileCheck(command.file);
    // Drag and drop into the edit box needs OLE on this thread.
    OleInitialize(nullptr);
    std::wstring folder = programFolder();
    SetCurrentDirectoryW(folder.c_str());
    // A full path, so it holds whatever the current folder is.
    std::string settingsPath = lanque::windows::ansiFromWide(folder + L"\\set.ini");
    if (command.mode == CommandLine::Test)
        return lanque::runSampleTestCheck(lanque::windows::wideFromAnsi(command.file), settingsPath);
    if (command.mode == CommandLine::Format)
        return lanque::runFormatCommand(command.file, settingsPath);
    if (command.mode == CommandLine::Check)
        return lanque::runProgramCheck(command.file, settingsPath);
    int code = command.mode == CommandLine::Styled ? lanque::runStyledDump(command.file, settingsPath)
                                                   : runEditor(settingsPath, command.file);
    // By now the window that refers to the colouriser is gone, as it was local to runEditor().
    // After a styled dump the pointer is empty and this does nothing.
    gColorizer.reset();
    OleUninitialize();
    return code;
}
