/*
 * Hosts a Scintilla window and stands between it and the rest of the editor. Typed characters pass
 * through editProc and may be taken by `typing`; text about to be inserted passes through notify()
 * to foldInsertion, and later changes go out from notify() to the listeners. create() must succeed
 * before anything is sent, because send() goes through the direct function fetched there.
 */
#include "CodeStyleEdit.h"

#include <Scintilla.h>

namespace lanque {

CodeStyleEdit::CodeStyleEdit() : folder_(CodePage::utf8()) {}

bool CodeStyleEdit::create(HWND parent, int id)
{
    // Registered once per process, at the first create(); later calls reuse the result, a failure
    // included.
    static const bool registered = Scintilla_RegisterClasses(GetModuleHandleW(nullptr)) != 0;
    if (!registered)
        return false;
    window_ = CreateWindowExW(0, L"Scintilla", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 560, 360, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        return false;
    // Fetched before applyBoxSettings, whose messages all go through link_.
    link_.function = reinterpret_cast<EditorLink::DirectFunction>(SendMessageW(window_, SCI_GETDIRECTFUNCTION, 0, 0));
    link_.pointer = static_cast<intptr_t>(SendMessageW(window_, SCI_GETDIRECTPOINTER, 0, 0));
    // Set before the window procedure is replaced: editProc uses this pointer without a null test
    // from its first message on. The object must therefore outlive the window and stay at this
    // address.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    scintillaProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CodeStyleEdit::editProc)));
    applyBoxSettings();
    return true;
}

void CodeStyleEdit::applyBoxSettings()
{
    send(SCI_SETHSCROLLBAR, 0);
    send(SCI_SETVSCROLLBAR, 0);
    send(SCI_SETVIEWWS, SCWS_INVISIBLE);
    send(SCI_SETWHITESPACEFORE, 1, 0x000000);
    send(SCI_SETWHITESPACEBACK, 1, 0xFFFFFF);
    send(SCI_SETCURSOR, static_cast<uintptr_t>(SC_CURSORNORMAL));
    send(SCI_SETEOLMODE, SC_EOL_CRLF);
    send(SCI_SETVIEWEOL, 0);
    send(SCI_SETSELFORE, 1, 0xFFFFFF);
    // Scintilla colours are 0xBBGGRR, so 0x800000 is dark blue, here behind white selected text.
    send(SCI_SETSELBACK, 1, 0x800000);
    send(SCI_SETCARETFORE, 0x000000);
    send(SCI_SETCARETLINEVISIBLE, 0);
    send(SCI_SETCARETLINEBACK, 0xFFFFFF);
    send(SCI_SETINDENTATIONGUIDES, SC_IV_NONE);
    send(SCI_SETWRAPMODE, SC_WRAP_NONE);
    // Scintilla gives margin 1 a width by default; 0 hides it.
    send(SCI_SETMARGINWIDTHN, 1, 0);
    // An input method composes in a window of its own and commits the result
    // as one insertion, so no composition is ever in the document to fold.
    send(SCI_SETIMEINTERACTION, SC_IME_WINDOWED);
    // Text changes, and the check before an insertion that lets it be
    // folded; style changes would notify per line.
    send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_MOD_INSERTCHECK);
}

EditorLink CodeStyleEdit::link() const
{
    return link_;
}

intptr_t CodeStyleEdit::send(unsigned message, uintptr_t wParam, intptr_t lParam) const
{
    return link_.send(message, wParam, lParam);
}

void CodeStyleEdit::pasteText(std::string_view utf8)
{
    // The message reads up to a terminating zero, which a string_view need not have. Folding is
    // not done here: the insertion raises the check that notify() passes to foldInsertion.
    std::string text(utf8);
    send(SCI_REPLACESEL, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

void CodeStyleEdit::notify(const SCNotification &n)
{
    switch (n.nmhdr.code) {
    case SCN_UPDATEUI:
        if (updated)
            updated();
        break;
    case SCN_MODIFIED:
        // At this point the text is not yet in the document, so the listeners are not told; they
        // hear of the real insertion in a later SC_MOD_INSERTTEXT.
        if (n.modificationType & SC_MOD_INSERTCHECK) {
            foldInsertion(n);
            break;
        }
        for (const auto &listener : textModified)
            listener(static_cast<int>(n.position), n.modificationType, static_cast<int>(n.linesAdded),
                     static_cast<int>(n.length));
        break;
    case SCN_SAVEPOINTLEFT:
    case SCN_SAVEPOINTREACHED:
        if (savePointChanged)
            savePointChanged();
        break;
    case SCN_CHARADDED:
        if (charAdded)
            charAdded(n.ch);
        break;
    case SCN_MARGINCLICK:
        // Scintilla counts lines from 0, hence the 1 added.
        if (marginClicked)
            marginClicked(n.margin, static_cast<int>(send(SCI_LINEFROMPOSITION, static_cast<uintptr_t>(n.position))) + 1);
        break;
    default:
        break;
    }
}

// The text about to go in, folded before it is inserted.
void CodeStyleEdit::foldInsertion(const SCNotification &n)
{
    if (!n.text || n.length <= 0)
        return;
    // Built from the length, as the notified text need not end in a zero.
    std::string text(n.text, static_cast<size_t>(n.length));
    // SCI_CHANGEINSERTION works only while the check is being handled. When fold() returns false
    // the insertion goes ahead as it came.
    if (folder_.fold(text))
        send(SCI_CHANGEINSERTION, text.size(), reinterpret_cast<intptr_t>(text.c_str()));
}

// A typed character is offered to `typing` before Scintilla takes it.
// Limitation: characters outside the BMP (two WM_CHAR units) go straight in.
bool CodeStyleEdit::offerTyped(WPARAM unit)
{
    // Units below 0x20, such as Enter, Tab and Backspace, are keys for Scintilla to act on and not
    // text to offer.
    if (!typing || unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF))
        return false;
    std::string utf8 = CodePage::utf8().fromUtf16(std::u16string(1, static_cast<char16_t>(unit)));
    // Folded here as well because foldInsertion would act only once the text is being inserted,
    // after `typing` has had to decide.
    folder_.fold(utf8);
    return typing(utf8);
}

LRESULT CALLBACK CodeStyleEdit::editProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<CodeStyleEdit *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Returning 0 swallows the character. Otherwise Scintilla gets the original, unfolded one, and
    // foldInsertion folds it on the way in.
    if (message == WM_CHAR && self->offerTyped(w))
        return 0;
    return CallWindowProcW(self->scintillaProc_, window, message, w, l);
}

} // namespace lanque
