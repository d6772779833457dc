#pragma once

#include "CodeColorizer.h"

#include <functional>
#include <string>
#include <windows.h>

namespace lanque::test {

// A real Win32 Scintilla editor in a hidden parent window, with a
// colouriser bound to it as the Windows window binds it: SCN_MODIFIED
// reaches notifyModified through the parent's WM_NOTIFY; settle() stands in
// for the SCN_UPDATEUI a paint would raise. Typed full-width punctuation is
// folded where it comes in (WM_CHAR), so it joins the user's own undo step;
// text a program inserts is left to the colouriser's own folding, which is
// what these tests are about. (The window's edit box folds every insertion,
// SC_MOD_INSERTCHECK; its tests are Win32WindowTest.)
class ScintillaWindow {
public:
    explicit ScintillaWindow(const CodePage &page);
    ~ScintillaWindow();
    ScintillaWindow(const ScintillaWindow &) = delete;
    ScintillaWindow &operator=(const ScintillaWindow &) = delete;

    bool ok() const { return editor_ != nullptr; }
    CodeColorizer &colorizer() { return colorizer_; }
    intptr_t send(unsigned message, uintptr_t w = 0, intptr_t l = 0) { return colorizer_.editor().send(message, w, l); }

    // Types UTF-8 text as a keyboard would, one WM_CHAR per UTF-16 unit
    // ("\n" as the Return key), colouring after each character.
    void type(const std::string &utf8);
    // Presses a key (a VK_ code), as typed, then colours.
    void press(WPARAM key);
    // Inserts UTF-8 text as a program would, then colours.
    void insert(int position, const std::string &utf8);
    void undo();
    void redo();
    void settle() { colorizer_.ColorAll(); }

    std::string documentUtf8();
    // The document as "{style}text" runs, one line per line (UTF-8).
    std::string styled();

    // Called on every SCN_MODIFIED after the colouriser, when set.
    std::function<void(int position, int modificationType, int linesAdded, int length)> alsoModified;

private:
    void modified(int position, int modificationType, int linesAdded, int length);
    static LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK editorProc(HWND window, UINT message, WPARAM w, LPARAM l);

    CodeColorizer colorizer_;
    HWND parent_ = nullptr;
    HWND editor_ = nullptr;
    WNDPROC scintillaProc_ = nullptr;
};

} // namespace lanque::test
