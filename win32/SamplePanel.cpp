/*
 * Builds the panel from native child controls, fills them from a SamplePanelModel and turns their
 * messages into callbacks. create() makes the window, attaches this object to it and then adds the
 * children; after that draw() may be called whenever the model changes. Positions are worked out
 * afresh in layOut() on a resize, on a new notice and when an offer comes or goes. A button is
 * tied to its action by its place in kPanelButtons or kOfferButtons, which gives both its id and
 * its index in the handle vectors.
 */
#include "SamplePanel.h"

#include "CaseDetail.h"
#include "DpiScale.h"
#include "SamplePanelModel.h"
#include "WindowsText.h"

#include <commctrl.h>

namespace lanque {

namespace {

constexpr wchar_t kClassName[] = L"lanqueSamplePanel";
// Button i of the panel has id 10 + i and button i of the offer 20 + i, so kPanelButtons may hold
// at most ten entries before the two ranges meet.
constexpr int kListId = 1, kExplanationId = 2, kCompareId = 3, kNoticeId = 4, kOfferId = 5, kFirstButtonId = 10,
              kFirstOfferButtonId = 20;
// Sizes before scaling; all but kGap go through dpi::scaled where they are used.
constexpr int kWidth = 280, kButtonHeight = 24, kExplanationHeight = 44, kNoticeHeight = 20, kGap = 4;

// The static's initialiser runs on the first call; later calls return that first result, a failure
// included, and ignore their proc. The common controls are set up here because list views can't be
// created before their class exists.
bool registerClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSEXW panelClass{};
        panelClass.cbSize = sizeof panelClass;
        panelClass.lpfnWndProc = proc;
        panelClass.hInstance = GetModuleHandleW(nullptr);
        panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Win32 wants a system colour's index plus one here, so that index 0 isn't taken for a
        // null brush.
        panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        panelClass.lpszClassName = kClassName;
        return RegisterClassExW(&panelClass) != 0;
    }();
    return registered;
}

HWND child(HWND parent, const wchar_t *className, DWORD style, int id, const std::wstring &text = {})
{
    // Created with no size, as layOut() places it later. For a child window the menu argument
    // carries the control's id, which comes back in WM_COMMAND.
    return CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// A template so that title tables of different types and lengths can share it. The widths set here
// are starting values: drawRows() fits the case list's columns to their text, while the comparison
// keeps them.
template <typename Texts>
HWND listView(HWND parent, int id, const Texts &columns)
{
    // LVS_SHOWSELALWAYS keeps the selected row marked while the focus is elsewhere, such as in the
    // edit box.
    HWND view = child(parent, WC_LISTVIEWW, WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, id);
    ListView_SetExtendedListViewStyle(view, LVS_EX_FULLROWSELECT);
    int index = 0;
    for (std::string_view title : columns) {
        // A named, writable copy, because pszText isn't const and must stay valid during the
        // insert.
        std::wstring text = windows::wideFromUtf8(std::string(title));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = index == 0 ? 56 : 72;
        column.pszText = text.data();
        ListView_InsertColumn(view, index++, &column);
    }
    return view;
}

// A new row for column 0 past the last row, else the cell's text.
void setCell(HWND view, int row, int column, const std::string &utf8)
{
    std::wstring text = windows::wideFromUtf8(utf8);
    // A row's column 0 must be set before its others, since setting the text of a missing row has
    // no effect. With two rows present, row 2 column 0 inserts the third row and row 2 column 1
    // then fills it.
    if (column == 0 && row >= ListView_GetItemCount(view)) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = text.data();
        ListView_InsertItem(view, &item);
    } else {
        ListView_SetItemText(view, row, column, text.data());
    }
}

// Shown by its own style, whether or not the panel is: a hidden panel
// still lays out what it will show.
bool hasVisibleStyle(HWND part)
{
    return (GetWindowLongW(part, GWL_STYLE) & WS_VISIBLE) != 0;
}

} // namespace

bool SamplePanel::create(HWND parent, int id)
{
    if (!registerClass(&SamplePanel::panelProc))
        return false;
    // Without WS_VISIBLE the panel stays hidden until draw() finds something to show.
    window_ = CreateWindowExW(0, kClassName, L"样例", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        return false;
    // Messages sent during CreateWindowExW find no pointer and get default handling in
    // panelProc(). It is stored before the children are built, so their notices already reach
    // handle().
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return buildChildren();
}

bool SamplePanel::buildChildren()
{
    list_ = listView(window_, kListId, kCaseColumns);
    for (size_t i = 0; i < kPanelButtons.size(); ++i)
        buttons_.push_back(child(window_, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, kFirstButtonId + static_cast<int>(i),
                                 windows::wideFromUtf8(std::string(kPanelButtons[i].text))));
    explanation_ = child(window_, L"STATIC", SS_LEFT, kExplanationId);
    compare_ = listView(window_, kCompareId, kCompareColumns);
    notice_ = child(window_, L"STATIC", SS_LEFT, kNoticeId);
    // Hidden at once, as is the offer below: the layout takes a part's visibility as the sign that
    // it needs room.
    ShowWindow(notice_, SW_HIDE);
    offerLine_ = child(window_, L"STATIC", SS_LEFT, kOfferId);
    ShowWindow(offerLine_, SW_HIDE);
    for (size_t i = 0; i < kOfferButtons.size(); ++i) {
        offerButtons_.push_back(child(window_, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP,
                                      kFirstOfferButtonId + static_cast<int>(i),
                                      windows::wideFromUtf8(std::string(kOfferButtons[i].text))));
        ShowWindow(offerButtons_.back(), SW_HIDE);
    }
    setFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    return list_ && explanation_ && compare_ && notice_;
}

// The controls use the font without owning it, so the caller keeps it alive as long as they do.
// Nothing is laid out again here; noticeHeight() picks up the new font at the next layout.
void SamplePanel::setFont(HFONT font)
{
    for (HWND part : {list_, explanation_, compare_, notice_, offerLine_})
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    for (const std::vector<HWND> *row : {&buttons_, &offerButtons_}) {
        for (HWND push : *row)
            SendMessageW(push, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

int SamplePanel::preferredWidth() const
{
    // Reads the DPI of the panel's own window, so create() comes first.
    return dpi::scaled(kWidth, dpi::of(window_));
}

// The height the notice's text needs, broken into lines of this width.
int SamplePanel::noticeHeight(int width) const
{
    int length = GetWindowTextLengthW(notice_);
    // One more than the length, for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(notice_, text.data(), length + 1);
    HDC dc = GetDC(notice_);
    // A fresh device context has the system font selected, which would give the wrong height, so
    // the notice's own font is put in for the measuring and taken out before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(notice_, WM_GETFONT, 0, 0)));
    RECT box{0, 0, width, 0};
    // DT_CALCRECT draws nothing; it extends the box's bottom to the wrapped text's height.
    DrawTextW(dc, text.c_str(), length, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(notice_, dc);
    return box.bottom;
}

// The offer's line and its buttons at the top while one waits; the height
// they take.
int SamplePanel::layOutOffer(int width, UINT scale)
{
    if (!hasVisibleStyle(offerLine_))
        return 0;
    // The line gets the height of two notice lines, so a longer offer can wrap.
    int lineHeight = 2 * dpi::scaled(kNoticeHeight, scale), buttonHeight = dpi::scaled(kButtonHeight, scale);
    MoveWindow(offerLine_, kGap, kGap, width, lineHeight, TRUE);
    // Two buttons share the row: at a width of 272 the first starts at 4 and the second at 4 + 136
    // = 140.
    for (size_t i = 0; i < offerButtons_.size(); ++i)
        MoveWindow(offerButtons_[i], kGap + static_cast<int>(i) * width / 2, kGap + lineHeight, width / 2, buttonHeight,
                   TRUE);
    return lineHeight + buttonHeight + kGap;
}

// Top down: the offer while there is one, the case list, the buttons (two
// rows), the explanation, the side-by-side view, and the notice while
// there is one.
void SamplePanel::layOut()
{
    RECT client{};
    GetClientRect(window_, &client);
    UINT scale = dpi::of(window_);
    int width = client.right - 2 * kGap, buttonHeight = dpi::scaled(kButtonHeight, scale);
    int bottom = client.bottom;
    if (IsWindowVisible(notice_)) {
        int height = std::max(dpi::scaled(kNoticeHeight, scale), noticeHeight(width));
        // The notice is taken off the bottom first, so the parts above share what is left.
        bottom -= height + kGap;
        MoveWindow(notice_, kGap, bottom, width, height, TRUE);
    }
    int offerHeight = layOutOffer(width, scale);
    // Two fifths of what the fixed parts leave. With unscaled sizes, a client height of 600, no
    // offer and no notice, that is (600 - 48 - 44) * 2 / 5 = 203; the buttons then start at 211,
    // the explanation at 263 and the comparison at 307, with 289 left for it.
    int listHeight = (bottom - offerHeight - 2 * buttonHeight - dpi::scaled(kExplanationHeight, scale)) * 2 / 5;
    MoveWindow(list_, kGap, kGap + offerHeight, width, listHeight, TRUE);
    int top = kGap + offerHeight + listHeight + kGap;
    // Two to a row: i % 2 picks the column and i / 2 the row, so button 3 stands at the right of
    // the second row. Room is kept for two rows, which is four buttons.
    for (size_t i = 0; i < buttons_.size(); ++i)
        MoveWindow(buttons_[i], kGap + static_cast<int>(i % 2) * width / 2, top + static_cast<int>(i / 2) * buttonHeight,
                   width / 2, buttonHeight, TRUE);
    top += 2 * buttonHeight + kGap;
    MoveWindow(explanation_, kGap, top, width, dpi::scaled(kExplanationHeight, scale), TRUE);
    top += dpi::scaled(kExplanationHeight, scale);
    // In a low window the rest can be negative; the comparison then gets no height.
    MoveWindow(compare_, kGap, top, width, std::max(0, bottom - top - kGap), TRUE);
}

void SamplePanel::draw(const SamplePanelModel &model)
{
    // Selecting a row from code sends the same LVN_ITEMCHANGED as a click. The flag makes handle()
    // drop it, or drawing would call onSelected and could lead back into draw().
    drawing_ = true;
    drawRows(model);
    drawDetail(model);
    drawing_ = false;
    drawOffer(model.offer());
    // SW_SHOWNA shows the panel without activating it, so the user's typing isn't interrupted.
    ShowWindow(window_, model.visible() ? SW_SHOWNA : SW_HIDE);
}

// The offer's line and buttons shown while one waits; laid out again only
// when they come or go.
void SamplePanel::drawOffer(const std::string &offer)
{
    SetWindowTextW(offerLine_, windows::wideFromUtf8(offer).c_str());
    bool shown = !offer.empty();
    // A new offer in place of a waiting one changes the text above and nothing else.
    if (shown == hasVisibleStyle(offerLine_))
        return;
    for (HWND part : offerButtons_)
        ShowWindow(part, shown ? SW_SHOWNA : SW_HIDE);
    ShowWindow(offerLine_, shown ? SW_SHOWNA : SW_HIDE);
    // Comes after the ShowWindow calls, because layOutOffer() reads the line's style to decide
    // whether it takes room.
    layOut();
}

void SamplePanel::drawRows(const SamplePanelModel &model)
{
    std::vector<SampleRow> rows = model.rows();
    if (ListView_GetItemCount(list_) != static_cast<int>(rows.size()))   // in place otherwise: this runs
        ListView_DeleteAllItems(list_);                                   // inside the list's own notices
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SampleRow &row = rows[static_cast<size_t>(i)];
        setCell(list_, i, 0, row.name);
        setCell(list_, i, 1, row.verdict);
        setCell(list_, i, 2, row.time);
        setCell(list_, i, 3, row.memory);
    }
    for (int column = 0; column < 4; ++column)   // each as wide as its widest text, title included
        ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
    // A negative index means that no case is selected, and the list's selection is left as it is.
    if (model.selected() >= 0)
        ListView_SetItemState(list_, model.selected(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The comparison is emptied and refilled at each draw, which is possible even inside a notice of
// the case list, since handle() ignores notices from this one.
void SamplePanel::drawDetail(const SamplePanelModel &model)
{
    CaseDetail detail = model.detail();
    SetWindowTextW(explanation_, windows::wideFromUtf8(detail.explanation).c_str());
    ListView_DeleteAllItems(compare_);
    for (int i = 0; i < static_cast<int>(detail.lines.size()); ++i) {
        const SideBySideRow &line = detail.lines[static_cast<size_t>(i)];
        setCell(compare_, i, 0, std::to_string(line.line) + (line.differs ? " ≠" : ""));
        setCell(compare_, i, 1, shownLine(line.expected));
        setCell(compare_, i, 2, shownLine(line.actual));
    }
    // Negative when there is no differing line; otherwise the row is selected and scrolled fully
    // into view.
    if (detail.firstDifference >= 0) {
        ListView_SetItemState(compare_, detail.firstDifference, LVIS_SELECTED, LVIS_SELECTED);
        ListView_EnsureVisible(compare_, detail.firstDifference, FALSE);
    }
}

void SamplePanel::showNotice(const std::string &text)
{
    SetWindowTextW(notice_, windows::wideFromUtf8(text).c_str());
    ShowWindow(notice_, text.empty() ? SW_HIDE : SW_SHOWNA);
    // The text is set first because the layout measures it; an empty one hides the line and gives
    // its room back to the comparison.
    layOut();
}

std::string SamplePanel::cellText(HWND listView, int row, int column)
{
    // Holds 1023 characters and the terminating null; longer cell text is cut.
    wchar_t text[1024] = {};
    ListView_GetItemText(listView, row, column, text, 1024);
    return windows::utf8FromWide(text);
}

std::string SamplePanel::explanation() const
{
    wchar_t text[1024] = {};
    GetWindowTextW(explanation_, text, 1024);
    return windows::utf8FromWide(text);
}

// Finds the button through the action tables, the panel's before the offer's, and relies on the
// vectors having the tables' order. Null when neither table has the action.
HWND SamplePanel::button(PanelAction action) const
{
    for (size_t i = 0; i < kPanelButtons.size(); ++i) {
        if (kPanelButtons[i].action == action)
            return buttons_[i];
    }
    for (size_t i = 0; i < kOfferButtons.size(); ++i) {
        if (kOfferButtons[i].action == action)
            return offerButtons_[i];
    }
    return nullptr;
}

LRESULT CALLBACK SamplePanel::panelProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<SamplePanel *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(window, message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT SamplePanel::handle(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_SIZE) {
        layOut();
        return 0;
    }
    // The timer's id isn't looked at: each timer on this window calls onTimer.
    if (message == WM_TIMER) {
        if (onTimer)
            onTimer();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(w) >= kFirstButtonId && HIWORD(w) == BN_CLICKED) {
        // Id 12 gives index 2 of the panel's buttons. Id 21 gives index 11, beyond that table when
        // it keeps to its range, and offer index 1.
        size_t index = LOWORD(w) - kFirstButtonId;
        if (index < kPanelButtons.size() && onAction)
            onAction(kPanelButtons[index].action);
        size_t offerIndex = LOWORD(w) - kFirstOfferButtonId;
        if (LOWORD(w) >= kFirstOfferButtonId && offerIndex < kOfferButtons.size() && onAction)
            onAction(kOfferButtons[offerIndex].action);
        return 0;
    }
    if (message == WM_NOTIFY) {
        // The header is the first member of every notice structure, so it can be read through this
        // cast; the other fields are read only once sender and code show a list view change.
        auto *change = reinterpret_cast<NMLISTVIEW *>(l);
        // The list also reports focus changes and the row that loses the selection. Only a row
        // going from unselected to selected counts, so a move from row 1 to row 3 calls onSelected
        // once, with 3.
        if (change->hdr.hwndFrom == list_ && change->hdr.code == LVN_ITEMCHANGED && !drawing_ &&
            (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && onSelected)
            onSelected(change->iItem);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace lanque
