#pragma once

#include "Diagnostic.h"
#include "ProblemMarks.h"

#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

class CodeStyleEdit;

// The list of the last compile's errors and warnings below the edit box:
// one row each (`第N行` + message + hint), the lines marked in the edit box.
// Shown only while the last compile said something. A click on a row (the
// selected one too) or Enter puts the caret on its place and the focus in
// the edit box; arrow keys only move the selection. The parent passes the
// list's WM_VKEYTOITEM to keyPressed().
// Limitation: a row is one line; the hint follows the message on it.
class ProblemList {
public:
    explicit ProblemList(CodeStyleEdit &editBox) : editBox_(editBox) {}

    bool create(HWND parent, int id);
    HWND handle() const { return window_; }
    bool visible() const { return window_ && IsWindowVisible(window_); }
    // About five rows high, so the edit box keeps most of the window.
    int preferredHeight() const;

    // Reads the compile log and the source the compile script left beside
    // it, and shows what it says; `analysing`: gdb is still at work on a
    // run's row.
    void showCompileLog(const std::string &logPath, bool analysing = false);
    // Replaces the rows and marks; no rows hides the list.
    void showDiagnostics(const std::vector<Diagnostic> &diagnostics);
    const ProblemMarks &marks() const { return marks_; }
    // The rows as shown (UTF-8).
    std::vector<std::string> rows() const;

    // WM_VKEYTOITEM: Enter on a row. Returns what the list box expects.
    LRESULT keyPressed(int key);

private:
    static LRESULT CALLBACK listProc(HWND window, UINT message, WPARAM w, LPARAM l);
    void clicked(LPARAM at);
    void jumpTo(int row);
    int textWidth(const std::wstring &row) const;

    CodeStyleEdit &editBox_;
    HWND window_ = nullptr;
    WNDPROC listBoxProc_ = nullptr;
    ProblemMarks marks_;
    std::vector<int> handles_;
    bool attached_ = false;
};

} // namespace lanque
