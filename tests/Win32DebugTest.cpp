// The Win32 window's 调试 menu under Wine with code page 936: the compile
// with the stand-in g++.exe (the MinGW cross-compiler), and a stand-in
// gdb.exe replaying a recording of gdb (no Windows gdb runs here), driven
// through the same session as the Qt window's test (WindowCases.h).
#include "CodeColorizer.h"
#include "DebugCommands.h"
#include "EditorCommands.h"
#include "KeyChord.h"
#include "MainWindow.h"
#include "MessageBoxAnswer.h"
#include "SciMessages.h"
#include "WindowCases.h"
#include "WindowsText.h"

#include <Scintilla.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using namespace lanque;
using namespace lanque::test;

namespace {

std::wstring variable(const wchar_t *name)
{
    wchar_t buffer[32768];
    DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
    // GetEnvironmentVariableW returns 0 for a missing variable and the needed size for one that
    // does not fit, so both cases give an empty string.
    return std::wstring(buffer, length < 32768 ? length : 0);
}

// Wine shows the Unix root as drive Z:, so `/a/b` becomes `Z:\a\b`. The path has to be absolute,
// since the drive is simply put in front.
std::wstring windowsPath(const std::string &unixPath)
{
    std::wstring path = L"Z:" + windows::wideFromUtf8(unixPath);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

class Win32Debug : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath_ = variable(L"PATH");
        std::wstring path = windowsPath(LANQUE_FAKE_GCC_DIR) + L";" + windowsPath(LANQUE_FAKE_GDB_DIR) + L";" + savedPath_;
        SetEnvironmentVariableW(L"PATH", path.c_str());
        SetEnvironmentVariableW(L"LANQUE_FAKE_GDB_SCRIPT", windowsPath(LANQUE_FAKE_GDB_SCRIPT).c_str());
        colorizer_ = std::make_unique<CodeColorizer>();
        window_ = std::make_unique<MainWindow>(*colorizer_, "C:\\no such folder\\set.ini");
        ASSERT_TRUE(window_->create());
        window_->OnCreated();
        window_->show();
        window_->editBox().pasteText(kDebugProgram);
        settle();
    }
    // The session is stopped while its window still exists, and the window goes before the
    // colouriser it was built on. SetUp may have failed early, hence the test for a window.
    void TearDown() override
    {
        if (window_)
            window_->debugCommands().stopDebugging();
        window_.reset();
        colorizer_.reset();
        SetEnvironmentVariableW(L"PATH", savedPath_.c_str());
    }
    intptr_t send(unsigned message, uintptr_t w = 0, intptr_t l = 0) { return window_->editBox().send(message, w, l); }
    DebugCommands &debug() { return window_->debugCommands(); }

    void settle(int ms = 0)
    {
        // With 0 ms the loop still runs once and empties the queue; with more it keeps handling
        // messages until the time is over, so timers and the debugger's output get their turn.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // The window sees a message first, as in its own loop. One that it takes as a
                // command key must not reach the editor as well.
                if (window_->handleKey(message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
    }
    // A real click (button down and up) in the debugger's margin beside a line.
    void clickMargin(int line)
    {
        // The x position is the middle of the debugger's margin: half its width plus the widths of
        // the margins to its left.
        int x = DebugMarks::kMarginWidth / 2;
        for (int margin = 0; margin < DebugMarks::kMargin; ++margin)
            x += static_cast<int>(send(SCI_GETMARGINWIDTHN, margin));
        intptr_t position = send(SCI_POSITIONFROMLINE, line - 1);
        // Scintilla counts lines from 0 and the tests from 1. Half the text height moves the click
        // from the top of the line to its middle.
        int y = static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, position)) +
                static_cast<int>(send(SCI_TEXTHEIGHT, line - 1)) / 2;
        HWND box = window_->editBox().handle();
        PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        settle(100);
    }
    // A command's key, as the command table writes it, through the window's
    // accelerators; then waits for the next stop (or the session's end).
    void press(const std::string &key)
    {
        KeyChord chord = KeyChord::read(key);
        BYTE state[256];
        GetKeyboardState(state);
        // 0x80 is the high bit that marks a key as held. Shift and Ctrl stay set until settle()
        // has handled the key, because a posted key message does not carry them.
        state[VK_SHIFT] = chord.shift ? 0x80 : 0;
        state[VK_CONTROL] = chord.ctrl ? 0x80 : 0;
        SetKeyboardState(state);
        HWND box = window_->editBox().handle();
        // Only function keys work here: F5 gives VK_F1 + 5 - 1. A chord without a function key
        // number would send a wrong key.
        PostMessageW(box, WM_KEYDOWN, VK_F1 + chord.functionKey() - 1, 1);
        PostMessageW(box, WM_KEYUP, VK_F1 + chord.functionKey() - 1, 0xC0000001);
        settle();
        state[VK_SHIFT] = state[VK_CONTROL] = 0;
        SetKeyboardState(state);
        // Waits at most 400 times 50 ms, about 20 seconds, and returns at once when no session is
        // active, as after Shift+F5.
        for (int i = 0; i < 400 && debug().controller().active() && !debug().controller().view().stopped; ++i)
            settle(50);
    }
    std::wstring notice()
    {
        wchar_t text[1024] = {};
        GetWindowTextW(window_->noticeLine(), text, 1024);
        return text;
    }
    bool readOnly() { return send(SCI_GETREADONLY) != 0; }

    std::wstring savedPath_;
    std::unique_ptr<CodeColorizer> colorizer_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(Win32Debug, AMarginClickSetsABreakpointThatStopsTheProgramAndStepsShowChangedValues)
{
    clickMargin(kDebugBreakpoint);
    EXPECT_EQ(debug().marks().breakpoints(), std::vector<int>{kDebugBreakpoint});
    clickMargin(3);
    clickMargin(3);
    EXPECT_EQ(debug().marks().breakpoints(), std::vector<int>{kDebugBreakpoint}) << "a second click removes the dot";

    for (const DebugStep &step : kDebugSteps) {
        press(step.key);
        ASSERT_TRUE(debug().controller().view().stopped) << step.key << ": " << windows::utf8FromWide(notice());
        EXPECT_EQ(debug().marks().currentLine(), step.line) << step.key;
        EXPECT_NE(notice().find(windows::wideFromUtf8(step.reason)), std::wstring::npos)
            << step.key << ": " << windows::utf8FromWide(notice());
        EXPECT_TRUE(readOnly());
        EXPECT_TRUE(IsWindowVisible(debug().panels().handle()));
        RECT frame{}, panels{};
        GetWindowRect(window_->handle(), &frame);
        GetWindowRect(debug().panels().handle(), &panels);
        EXPECT_EQ(panels.top, frame.top) << "beside the editor, not in a corner of the screen";
        EXPECT_TRUE(panels.left == frame.right || panels.right == frame.left) << panels.left;
        std::string rows = debug().panels().variablesText();
        // A changed value carries a star, so a sum of 3 is looked for as `sum = 3  *`. The line
        // end in the search text keeps 3 from matching 30 and shows up a star that should not be
        // there.
        std::string sum = "sum = " + step.sum + (step.sumChanged ? "  *" : "") + "\n";
        EXPECT_NE(rows.find(sum), std::string::npos) << step.key << ":\n" << rows;
        EXPECT_NE(rows.find("  [2] = " + step.lastOfV + "\n"), std::string::npos) << step.key << ":\n" << rows;
        EXPECT_NE(rows.find("v = " + test::kDebugVectorShown + "\n"), std::string::npos) << step.key << ":\n" << rows;
    }

    press("Shift+F5");
    // Ending the session gives the editor back: it can be typed in again, the current line's mark
    // and the panels are gone, but the breakpoint stays for the next session.
    EXPECT_FALSE(debug().controller().active());
    EXPECT_FALSE(readOnly());
    EXPECT_EQ(debug().marks().currentLine(), 0);
    EXPECT_FALSE(IsWindowVisible(debug().panels().handle()));
    EXPECT_EQ(debug().marks().breakpoints(), std::vector<int>{kDebugBreakpoint});
}

// With no gdb.exe on the search path F5 says where to get it (安装环境)
// in a message box, and nothing starts.
TEST_F(Win32Debug, WithoutGdbItSaysHowToGetItAndStartsNothing)
{
    // The saved path is left out so that a gdb installed there is not found. The compiler stays on
    // the path, which leaves the debugger as the one missing tool.
    std::wstring path = windowsPath(LANQUE_FAKE_GCC_DIR) + L";" + variable(L"WINDIR") + L"\\system32";
    SetEnvironmentVariableW(L"PATH", path.c_str());
    std::wstring shown = messageBoxOf([&] { press("F5"); });
    EXPECT_NE(shown.find(L"安装环境"), std::wstring::npos) << windows::utf8FromWide(shown);
    EXPECT_FALSE(debug().controller().active());
    EXPECT_FALSE(readOnly());
}

} // namespace
