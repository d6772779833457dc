/*
 * Runs a live Scintilla control in a parent window that is never shown and lets a test type, edit
 * and read back its document. The constructor creates both windows, puts its own procedures in
 * front of theirs, then hands the colouriser a direct link to the control. Each change comes back
 * as WM_NOTIFY through parentProc to modified(), while typed characters pass through editorProc on
 * their way in. No paint ever asks for colouring, so the editing methods call settle() themselves
 * once the edit is done.
 */
#include "ScintillaWindow.h"

#include "PunctuationFolder.h"
#include "SciMessages.h"
#include "StyledText.h"

#include <Scintilla.h>

namespace lanque::test {

namespace {

const wchar_t kParentClass[] = L"lanqueTestParent";

// Runs its body once per process through the static initialiser, because registering the same
// class name a second time fails.
void registerClasses()
{
    static bool done = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        Scintilla_RegisterClasses(instance);
        WNDCLASSW parent{};
        // The constructor replaces this procedure per window, so messages sent while the window is
        // being created never look for an object.
        parent.lpfnWndProc = DefWindowProcW;
        parent.hInstance = instance;
        parent.lpszClassName = kParentClass;
        return RegisterClassW(&parent) != 0;
    }();
    (void)done;
}

} // namespace

// If either window cannot be created, editor_ stays null, ok() is false and colorizer_ is left
// without Init.
ScintillaWindow::ScintillaWindow(const CodePage &page) : colorizer_(page)
{
    registerClasses();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    parent_ = CreateWindowExW(0, kParentClass, L"lanque test", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                              nullptr, instance, nullptr);
    if (!parent_)
        return;
    SetWindowLongPtrW(parent_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScintillaWindow::parentProc));
    editor_ = CreateWindowExW(0, L"Scintilla", L"", WS_CHILD, 0, 0, 600, 400, parent_, nullptr, instance, nullptr);
    if (!editor_)
        return;
    // The pointer must be stored before the procedure is swapped: editorProc uses it on every
    // message without a null check.
    SetWindowLongPtrW(editor_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    scintillaProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScintillaWindow::editorProc)));
    EditorLink link;
    // Calls made through this link go straight into Scintilla and do not pass editorProc.
    link.function = reinterpret_cast<EditorLink::DirectFunction>(SendMessageW(editor_, SCI_GETDIRECTFUNCTION, 0, 0));
    link.pointer = static_cast<intptr_t>(SendMessageW(editor_, SCI_GETDIRECTPOINTER, 0, 0));
    SendMessageW(editor_, SCI_SETEOLMODE, SC_EOL_CRLF, 0);
    colorizer_.Init(link);
}

ScintillaWindow::~ScintillaWindow()
{
    // Destroying the parent destroys the editor with it, while colorizer_ is still alive for any
    // late notification.
    if (parent_)
        DestroyWindow(parent_);
}

// The colouriser is told first, so a test's hook runs after it has taken note of the change.
void ScintillaWindow::modified(int position, int modificationType, int linesAdded, int length)
{
    colorizer_.notifyModified(position, modificationType, linesAdded, length);
    if (alsoModified)
        alsoModified(position, modificationType, linesAdded, length);
}

LRESULT CALLBACK ScintillaWindow::parentProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<ScintillaWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && self) {
        auto *notification = reinterpret_cast<SCNotification *>(l);
        if (notification->nmhdr.code == SCN_MODIFIED)
            self->modified(static_cast<int>(notification->position), notification->modificationType,
                           static_cast<int>(notification->linesAdded), static_cast<int>(notification->length));
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

// A typed full-width mark reaches Scintilla as its ASCII form.
LRESULT CALLBACK ScintillaWindow::editorProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<ScintillaWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_CHAR && w >= 0x80) {
        static const PunctuationFolder folder(CodePage::utf8());
        // Only one byte is passed on after folding: if U+FF0C folds to a comma, w becomes 0x2C.
        std::string typed = CodePage::utf8().fromUtf16(std::u16string(1, static_cast<char16_t>(w)));
        if (folder.fold(typed))
            w = static_cast<unsigned char>(typed[0]);
    }
    return CallWindowProcW(self->scintillaProc_, window, message, w, l);
}

void ScintillaWindow::type(const std::string &utf8)
{
    std::u16string units = CodePage::utf8().toUtf16(utf8);
    // A character outside the BMP is two units here and so goes in as two WM_CHAR messages.
    for (char16_t unit : units) {
        if (unit == u'\n')
            press(VK_RETURN);
        else
            SendMessageW(editor_, WM_CHAR, unit, 1);
        settle();
    }
}

void ScintillaWindow::press(WPARAM key)
{
    SendMessageW(editor_, WM_KEYDOWN, key, 1);
    SendMessageW(editor_, WM_KEYUP, key, 1);
    settle();
}

void ScintillaWindow::insert(int position, const std::string &utf8)
{
    // An empty target range turns the replacement into an insertion; the size is in bytes, not
    // characters.
    send(sci::SetTargetRange, position, position);
    send(sci::ReplaceTarget, utf8.size(), reinterpret_cast<intptr_t>(utf8.c_str()));
    settle();
}

void ScintillaWindow::undo()
{
    send(SCI_UNDO);
    settle();
}

void ScintillaWindow::redo()
{
    send(SCI_REDO);
    settle();
}

std::string ScintillaWindow::documentUtf8()
{
    // The text is copied at once, since Scintilla's pointer holds only until the document changes.
    auto length = static_cast<size_t>(send(sci::GetLength));
    return std::string(reinterpret_cast<const char *>(send(sci::GetCharacterPointer)), length);
}

std::string ScintillaWindow::styled()
{
    settle();
    return describeStyledLines(colorizer_.editor(), CodePage::utf8());
}

} // namespace lanque::test
