/*
 * Shows a modal dialog from a template built in memory and edits a copy of the case in it.
 * editCaseDialog lays out the template and passes the copy's address to dialogProc, which keeps it
 * in the dialog's user data, fills the boxes from it at the start and writes them back on IDOK.
 * The caller's case is assigned only after that answer, so cancelling leaves it as it was.
 */
#include "CaseEditDialog.h"

#include "PanelTexts.h"
#include "WindowsText.h"

#include <vector>

namespace lanque {

namespace {

constexpr int kInputId = kCaseInputId, kExpectedId = kCaseExpectedId;

// A dialog template in memory: the header, then each control, DWORD-aligned.
class DialogTemplate {
public:
    void begin(const std::wstring &title, short controls, short width, short height)
    {
        // DS_SETFONT promises a point size and a font name after the title, which the last two
        // lines of this method supply; the flag and those lines belong together.
        DLGTEMPLATE header{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER, 0, controls,
                           0, 0, width, height};
        append(&header, sizeof header);
        words({0, 0});   // no menu, the default class
        text(title);
        words({9});
        text(L"SimSun");
    }
    void control(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const std::wstring &caption)
    {
        // Windows looks for each item at the next DWORD boundary: after 50 bytes two zeros are
        // added and the item starts at 52.
        align();
        DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy, id};
        append(&item, sizeof item);
        // 0xFFFF says that the next word is the atom of a predefined window class, not the start
        // of a class name.
        words({0xFFFF, atom});
        text(caption);
        // A length of 0: the control gets no creation data.
        words({0});
    }
    const DLGTEMPLATE *data() const { return reinterpret_cast<const DLGTEMPLATE *>(bytes_.data()); }

private:
    void append(const void *data, size_t size)
    {
        auto *from = static_cast<const unsigned char *>(data);
        bytes_.insert(bytes_.end(), from, from + size);
    }
    void words(std::initializer_list<WORD> list)
    {
        for (WORD word : list)
            append(&word, sizeof word);
    }
    // The extra character is the terminating zero, by which Windows finds where the string ends
    // and the next field begins.
    void text(const std::wstring &s) { append(s.c_str(), (s.size() + 1) * sizeof(wchar_t)); }
    void align()
    {
        while (bytes_.size() % 4)
            bytes_.push_back(0);
    }

    std::vector<unsigned char> bytes_;
};

enum : WORD { kButton = 0x80, kEdit = 0x81, kStatic = 0x82 };

std::wstring wide(std::string_view utf8) { return windows::wideFromUtf8(std::string(utf8)); }

// Windows' edit boxes want CR LF between lines.
std::wstring boxText(const std::string &utf8)
{
    std::wstring text;
    for (wchar_t c : windows::wideFromUtf8(utf8)) {
        // A line feed that already follows a carriage return gets no second one, so both "a\nb"
        // and "a\r\nb" become "a\r\nb".
        if (c == L'\n' && (text.empty() || text.back() != L'\r'))
            text += L'\r';
        text += c;
    }
    return text;
}

std::string itemText(HWND dialog, int id)
{
    HWND box = GetDlgItem(dialog, id);
    // One character more than the text, for the zero that GetWindowTextW writes; the resize then
    // cuts to what was really copied. An empty box gives a size of 1, then 0.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return windows::utf8FromWide(text);
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l)
{
    // Null until WM_INITDIALOG has stored it. Windows sends some messages earlier, such as
    // WM_SETFONT, and those fall through to FALSE without using it.
    auto *sample = reinterpret_cast<SampleCase *>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, l);
        sample = reinterpret_cast<SampleCase *>(l);
        SetDlgItemTextW(dialog, kInputId, boxText(sample->input).c_str());
        SetDlgItemTextW(dialog, kExpectedId, boxText(sample->expected).c_str());
        return TRUE;
    }
    // Esc and the title bar's close button arrive as IDCANCEL too, so this one branch ends the
    // dialog in each case.
    if (message == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        if (LOWORD(w) == IDOK)
            *sample = {itemText(dialog, kInputId), itemText(dialog, kExpectedId)};
        EndDialog(dialog, LOWORD(w));
        return TRUE;
    }
    return FALSE;
}

} // namespace

bool editCaseDialog(HWND owner, SampleCase &sample)
{
    constexpr DWORD kBox = WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    DialogTemplate dialog;
    // The 6 must equal the number of control() calls below, since Windows reads that many items
    // from the template. Positions and sizes are dialog units, not pixels.
    dialog.begin(wide(kEditTitle), 6, 240, 200);
    dialog.control(0, 6, 4, 228, 10, 0xFFFF, kStatic, wide(kInputLabel));
    dialog.control(kBox, 6, 15, 228, 70, kInputId, kEdit, L"");
    dialog.control(0, 6, 89, 228, 10, 0xFFFF, kStatic, wide(kExpectedLabel));
    dialog.control(kBox, 6, 100, 228, 70, kExpectedId, kEdit, L"");
    dialog.control(BS_DEFPUSHBUTTON | WS_TABSTOP, 124, 178, 52, 15, IDOK, kButton, L"确定");
    dialog.control(BS_PUSHBUTTON | WS_TABSTOP, 182, 178, 52, 15, IDCANCEL, kButton, L"取消");
    SampleCase edited = sample;
    // The call returns only once the dialog is closed, so the template and `edited` may live on
    // this stack frame. A dialog that could not be shown returns 0 or -1 and counts as cancelled.
    INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.data(), owner, dialogProc,
                                             reinterpret_cast<LPARAM>(&edited));
    if (answer != IDOK)
        return false;
    sample = edited;
    return true;
}

} // namespace lanque
