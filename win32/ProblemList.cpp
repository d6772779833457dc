/*
 * Fills a list box with one row for each diagnostic and marks the edit box where a diagnostic
 * names a line. handles_ runs parallel to the rows, so a row's index finds its mark, and jumpTo
 * turns that into a caret position. Clicks reach jumpTo through the replaced window procedure,
 * Enter through keyPressed. create() must succeed before rows can be shown.
 */
#include "ProblemList.h"

#include "CodeStyleEdit.h"
#include "CompileReport.h"
#include "DiagnosticText.h"
#include "WindowsText.h"

#include <Scintilla.h>

#include <algorithm>

namespace lanque {

namespace {
constexpr int kRows = 5;

// The hint goes on the row's one line.
std::string oneLine(std::string row)
{
    // Each pass removes one line break and puts none back, so the loop ends.
    for (size_t at; (at = row.find('\n')) != std::string::npos;)
        row.replace(at, 1, "  ");
    return row;
}
} // namespace

bool ProblemList::create(HWND parent, int id)
{
    // Created without WS_VISIBLE, so it stays hidden until there are rows, and without LBS_SORT,
    // so a row's index matches handles_. LBS_WANTKEYBOARDINPUT makes it send the WM_VKEYTOITEM
    // that keyPressed answers.
    window_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"问题列表",
                              WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                  LBS_WANTKEYBOARDINPUT,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        return false;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // Stored before the procedure is replaced, since listProc uses the pointer without a null
    // test.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    listBoxProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProblemList::listProc)));
    return true;
}

// The list box's own handling, then a jump for a click on a row: the list
// box tells nothing of a click on the row already selected.
LRESULT CALLBACK ProblemList::listProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<ProblemList *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    LRESULT result = CallWindowProcW(self->listBoxProc_, window, message, w, l);
    if (message == WM_LBUTTONUP)
        self->clicked(l);
    return result;
}

void ProblemList::clicked(LPARAM at)
{
    // The high word is 1 when the button was released outside the list, as after a drag; the low
    // word then still names the nearest row.
    LRESULT hit = SendMessageW(window_, LB_ITEMFROMPOINT, 0, at);
    if (HIWORD(hit) == 0)
        jumpTo(LOWORD(hit));
}

int ProblemList::preferredHeight() const
{
    // With 16-pixel rows and a 2-pixel edge this gives 16 * 5 + 2 * 2 = 84.
    auto row = static_cast<int>(SendMessageW(window_, LB_GETITEMHEIGHT, 0, 0));
    return row * kRows + 2 * GetSystemMetrics(SM_CYEDGE);
}

void ProblemList::showCompileLog(const std::string &logPath, bool analysing)
{
    showDiagnostics(readRunReport(logPath, CodePage::system(), analysing));
}

void ProblemList::showDiagnostics(const std::vector<Diagnostic> &diagnostics)
{
    if (!attached_) {
        marks_.attach(editBox_.link());
        attached_ = true;
    }
    SendMessageW(window_, LB_RESETCONTENT, 0, 0);
    marks_.clear();
    handles_.clear();
    int widest = 0;
    for (const Diagnostic &d : diagnostics) {
        std::wstring row = windows::wideFromUtf8(oneLine(listRow(d)));
        SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        widest = std::max(widest, textWidth(row));
        // A diagnostic without a line still gets an entry, -1, so that later rows keep their
        // index.
        handles_.push_back(d.line > 0 ? marks_.add(d.line, d.column, d.severity == Severity::Error) : -1);
    }
    // A row wider than the list scrolls into view, so it can be read whole.
    SendMessageW(window_, LB_SETHORIZONTALEXTENT, widest + 8, 0);
    ShowWindow(window_, diagnostics.empty() ? SW_HIDE : SW_SHOWNA);
}

// The row's width in pixels in the list's font.
int ProblemList::textWidth(const std::wstring &row) const
{
    HDC dc = GetDC(window_);
    // A fresh DC holds the system font, so the list's own must be selected to get the true width.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, row.c_str(), static_cast<int>(row.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    return size.cx;
}

std::vector<std::string> ProblemList::rows() const
{
    std::vector<std::string> rows;
    auto count = static_cast<int>(SendMessageW(window_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes; it lands on the string's
        // own closing zero.
        std::wstring text(static_cast<size_t>(SendMessageW(window_, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(window_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        rows.push_back(windows::utf8FromWide(text));
    }
    return rows;
}

LRESULT ProblemList::keyPressed(int key)
{
    if (key != VK_RETURN)
        return -1;   // the list box's own handling
    jumpTo(static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0)));
    // -2 tells the list box that the key has been dealt with.
    return -2;
}

void ProblemList::jumpTo(int row)
{
    // LB_GETCURSEL gives -1 when no row is selected, which stops here.
    if (row < 0 || row >= static_cast<int>(handles_.size()))
        return;
    intptr_t position = marks_.positionOf(handles_[static_cast<size_t>(row)]);
    if (position < 0)
        return;
    editBox_.send(SCI_GOTOPOS, static_cast<uintptr_t>(position));
    SetFocus(editBox_.handle());
}

} // namespace lanque
