#pragma once

#include "EditorLink.h"
#include "PunctuationFolder.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

struct SCNotification;

namespace lanque {

// The code edit box: Scintilla's own Win32 control set up for plain,
// container-styled C++ text. Full-width punctuation is folded to ASCII where
// text comes in (SC_MOD_INSERTCHECK: keys, input-method results, paste,
// drop), so it joins the user's own undo step with the caret after it.
// Esc is left to the window (its message loop); Tab and Enter stay here.
// The parent passes the control's WM_NOTIFY to notify().
class CodeStyleEdit {
public:
    CodeStyleEdit();
    CodeStyleEdit(const CodeStyleEdit &) = delete;
    CodeStyleEdit &operator=(const CodeStyleEdit &) = delete;

    // Creates the control as a child with that id; false when it cannot be.
    bool create(HWND parent, int id);
    HWND handle() const { return window_; }
    // The editor's direct message function, for the shared core.
    EditorLink link() const;
    intptr_t send(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    // Puts UTF-8 text in as a paste at the caret would, full-width marks folded.
    void pasteText(std::string_view utf8);
    // The control's WM_NOTIFY, sent to its parent.
    void notify(const SCNotification &notification);

    // Raised on every SCN_UPDATEUI, from within the editor's painting.
    std::function<void()> updated;
    // Every insertion or deletion of text (SCN_MODIFIED); length in bytes.
    std::vector<std::function<void(int position, int modificationType, int linesAdded, int length)>> textModified;
    // The text reached or left the point where it was last saved.
    std::function<void()> savePointChanged;
    // A character went in by typing (SCN_CHARADDED), line ends included.
    std::function<void(int ch)> charAdded;
    // A typed key's text (UTF-8, full-width marks folded) before the editor
    // puts it in; returning true means the receiver put it in itself.
    std::function<bool(std::string_view utf8)> typing;
    // A click in a margin that takes clicks (SCN_MARGINCLICK); line from 1.
    std::function<void(int margin, int line)> marginClicked;

private:
    static LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM w, LPARAM l);
    void applyBoxSettings();
    bool offerTyped(WPARAM unit);
    void foldInsertion(const SCNotification &notification);

    HWND window_ = nullptr;
    WNDPROC scintillaProc_ = nullptr;
    EditorLink link_;
    PunctuationFolder folder_;
};

} // namespace lanque
