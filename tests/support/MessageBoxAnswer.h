#pragma once

// Answering the message boxes a Win32 window shows, for its tests under
// Wine: a second thread finds the box the window's thread opened, reads its
// texts and presses a button.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace lanque::test {

// Answers the message box the window shows with the button, keeping the
// texts in it.
inline std::wstring answerMessageBox(DWORD thread, std::atomic<bool> &stop, int button)
{
    struct Found {
        std::wstring text;
        int button;
    } found{{}, button};
    std::wstring &text = found.text;
    while (!stop && text.empty()) {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM answer) {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) != L"#32770" || !IsWindowVisible(window))
                    return TRUE;   // not a message box, or one still being filled
                auto *found = reinterpret_cast<Found *>(answer);
                EnumChildWindows(
                    window,
                    [](HWND child, LPARAM text) {
                        wchar_t part[512] = {};
                        GetWindowTextW(child, part, 512);
                        *reinterpret_cast<std::wstring *>(text) += part;
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&found->text));
                PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(found->button), 0);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return text;
}

// Does what the window should answer with a message box, answering it;
// the texts of the box.
inline std::wstring messageBoxOf(const std::function<void()> &action, int button = IDOK)
{
    std::atomic<bool> stop{false};
    std::wstring shown;
    DWORD windowThread = GetCurrentThreadId();
    std::thread answer([&] { shown = answerMessageBox(windowThread, stop, button); });
    action();
    stop = true;
    answer.join();
    return shown;
}

} // namespace lanque::test
