/*
 * Shows a standard message box and renames its buttons through a CBT hook on the calling thread.
 * askWithButtons leaves the texts in gButtons and sets the hook, labelButtons replaces the
 * captions when the box is activated, and fitButtons makes room for them. The button ids and the
 * caller's texts share one order, so the id that comes back gives the index.
 */
#include "QuestionBox.h"

#include "WindowsText.h"

#include <algorithm>

namespace lanque {

namespace {

constexpr wchar_t kTitle[] = L"蓝鹊牌G++编辑器";

// The button ids of a box of two or three buttons, in order.
std::vector<int> buttonIds(size_t count)
{
    return count == 3 ? std::vector<int>{IDYES, IDNO, IDCANCEL} : std::vector<int>{IDOK, IDCANCEL};
}

// The box being shown on this thread and the texts its buttons get.
thread_local HHOOK gHook = nullptr;
// Points at the caller's vector, so it is valid only while askWithButtons runs.
thread_local const std::vector<std::string> *gButtons = nullptr;

// Widens the buttons (and the box) so their new texts fit, keeping them in
// a row at the bottom right.
void fitButtons(HWND box, const std::vector<HWND> &buttons)
{
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(buttons[0], WM_GETFONT, 0, 0)));
    RECT first{};
    GetWindowRect(buttons[0], &first);
    // A button 24 pixels high gives a gap of 8, so a text of 100 pixels needs 100 + 2 * 8 = 116.
    int width = first.right - first.left, height = first.bottom - first.top, gap = height / 3;
    for (HWND button : buttons) {
        wchar_t text[64] = {};
        GetWindowTextW(button, text, 64);
        SIZE size{};
        GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
        width = std::max(width, static_cast<int>(size.cx) + 2 * gap);
    }
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    RECT client{}, frame{};
    GetClientRect(box, &client);
    GetWindowRect(box, &frame);
    // Three buttons of 116 with gaps of 8 take 3 * 124 + 8 = 380; a client area of 300 then grows
    // by 80.
    int row = static_cast<int>(buttons.size()) * (width + gap) + gap;
    if (row > client.right)
        SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left + row - client.right, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    // Read again after the resize, since the row is placed from the right edge.
    GetClientRect(box, &client);
    POINT top{first.left, first.top};
    ScreenToClient(box, &top);
    // With a client width and row of 380, buttons of 116 start at 8, 132 and 256, leaving 8 at the
    // right.
    for (size_t i = 0; i < buttons.size(); ++i)
        MoveWindow(buttons[i], client.right - row + gap + static_cast<int>(i) * (width + gap), top.y, width, height,
                   TRUE);
}

LRESULT CALLBACK labelButtons(int code, WPARAM w, LPARAM l)
{
    if (code == HCBT_ACTIVATE && gButtons) {
        auto box = reinterpret_cast<HWND>(w);
        std::vector<int> ids = buttonIds(gButtons->size());
        std::vector<HWND> buttons;
        for (size_t i = 0; i < ids.size(); ++i) {
            HWND button = GetDlgItem(box, ids[i]);
            SetWindowTextW(button, windows::wideFromUtf8((*gButtons)[i]).c_str());
            buttons.push_back(button);
        }
        fitButtons(box, buttons);
        gButtons = nullptr;   // only the box itself, not what it opens
    }
    return CallNextHookEx(gHook, code, w, l);
}

} // namespace

int askWithButtons(HWND owner, const std::string &question, const std::vector<std::string> &buttons)
{
    std::vector<int> ids = buttonIds(buttons.size());
    gButtons = &buttons;
    // A hook limited to a thread of this process needs no module handle.
    gHook = SetWindowsHookExW(WH_CBT, labelButtons, nullptr, GetCurrentThreadId());
    UINT style = (buttons.size() == 3 ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONQUESTION;
    int answer = MessageBoxW(owner, windows::wideFromUtf8(question).c_str(), kTitle, style);
    UnhookWindowsHookEx(gHook);
    gHook = nullptr;
    gButtons = nullptr;
    auto found = std::find(ids.begin(), ids.end(), answer);
    // Esc gives IDCANCEL, the last id. A failed MessageBoxW gives 0, which is not among the ids
    // and counts as the last button too.
    return found == ids.end() ? static_cast<int>(ids.size()) - 1 : static_cast<int>(found - ids.begin());
}

} // namespace lanque
