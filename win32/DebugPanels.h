#pragma once

#include "DebugView.h"

#include <functional>
#include <string>
#include <windows.h>

namespace lanque {

// The debugger's panels in a window of their own beside the editor (owned
// by it): 变量 (a tree view of names and values, changed ones marked "*"),
// 监视 (an edit line, 添加 and 删除, a tree view) and 调用栈 (a list box;
// choosing a row selects that frame). It only draws a DebugView and passes
// the student's choices on. It also carries the debugger's poll timer.
class DebugPanels {
public:
    DebugPanels() = default;
    ~DebugPanels();
    DebugPanels(const DebugPanels &) = delete;
    DebugPanels &operator=(const DebugPanels &) = delete;

    bool create(HWND owner);
    HWND handle() const { return window_; }
    void show(const DebugView &view);
    void setVisible(bool visible);

    // Every row of a tree as a line "name = value" (UTF-8), children below
    // their row indented by two blanks.
    std::string variablesText() const;
    std::string watchesText() const;
    HWND framesList() const { return frames_; }
    HWND watchInput() const { return watchInput_; }

    std::function<void(int level)> onFrameChosen;
    std::function<void(const std::string &expression)> onWatchAdded;
    std::function<void(size_t index)> onWatchRemoved;
    std::function<void()> onTimer;

    enum : int { kVariablesId = 1, kWatchesId, kFramesId, kWatchInputId, kAddId, kRemoveId };

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    HWND child(const wchar_t *className, const wchar_t *text, DWORD style, int id);
    void layOut();
    void onCommand(int id, int code);
    void addWatch();
    void removeWatch();

    void placeBesideOwner();

    HWND window_ = nullptr;
    bool placed_ = false;
    HWND variables_ = nullptr, watches_ = nullptr, frames_ = nullptr;
    HWND watchInput_ = nullptr, add_ = nullptr, remove_ = nullptr;
    HWND labels_[3] = {};
    bool drawing_ = false;
};

} // namespace lanque
