#pragma once

#include "LiveChecker.h"

#include <functional>
#include <windows.h>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;
class ProblemList;

// Checking as you type in the Win32 window: forwards the edit box's
// changes, updates and save point to the shared LiveChecker, polls it from
// a timer of the window (kTimer, passed on by the window's WM_TIMER) while
// it is busy, and puts its rows in the problem list.
class LiveCheck {
public:
    static constexpr UINT_PTR kTimer = 0x4c43;

    // shown: called after the problem list changed (the window lays out).
    LiveCheck(CodeStyleEdit &editBox, CodeColorizer &colorizer, ProblemList &problems, std::function<void()> shown);

    // Hooks into the edit box, after the window has wired its own handlers.
    void attach(HWND window);
    void timerFired();
    LiveChecker &checker() { return checker_; }

private:
    void follow();

    CodeStyleEdit &editBox_;
    HWND window_ = nullptr;
    LiveChecker checker_;
    bool ticking_ = false;
};

} // namespace lanque
