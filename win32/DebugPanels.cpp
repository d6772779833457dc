/*
 * Builds the debugger's tool window and moves data both ways through it. A DebugView goes in
 * through show(), which empties and refills both trees and the list box; button clicks and frame
 * choices come back through windowProc, handle and onCommand to the callback members, which are
 * tested for being set before they are called. create() must have succeeded before there are
 * controls to fill or read. While show() runs, drawing_ keeps a selection change from being passed
 * on as the user's choice, and window_ becomes null again once the window is destroyed.
 */
#include "DebugPanels.h"

#include "WindowsText.h"

#include <commctrl.h>

namespace lanque {

namespace {

constexpr wchar_t kClassName[] = L"lanqueDebugPanels";
constexpr int kWidth = 320, kHeight = 480, kLabel = 18, kLine = 24;

bool registerClass(WNDPROC proc)
{
    // Registers the tree view's window class, without which create() could not make the two trees.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    // A class name can be registered once per process and module, so later panels reuse the class
    // instead of failing in RegisterClassExW.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &type))
        return true;
    type.lpfnWndProc = proc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kClassName;
    return RegisterClassExW(&type) != 0;
}

// The handle of each inserted row becomes the parent of its children, so the recursion rebuilds
// the nesting. TVI_LAST keeps the order of the rows, on which removeWatch relies when it turns a
// position into an index.
void addRows(HWND tree, HTREEITEM parent, const std::vector<ValueRow> &rows)
{
    for (const ValueRow &row : rows) {
        std::wstring text = windows::wideFromUtf8(row.name + " = " + row.value + (row.changed ? "  *" : ""));
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        // pszText is not const, so the text sits in a named, writable string that lives until the
        // message returns.
        insert.item.pszText = text.data();
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        addRows(tree, item, row.children);
    }
}

void fill(HWND tree, const std::vector<ValueRow> &rows)
{
    // Painting is off while the rows are replaced, so the tree does not redraw at every insertion.
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    addRows(tree, TVI_ROOT, rows);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
}

std::string itemText(HWND tree, HTREEITEM item)
{
    // Room for 1023 characters and the closing zero; a longer label comes back cut.
    wchar_t text[1024] = {};
    TVITEMW read{};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = 1024;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    return windows::utf8FromWide(text);
}

// The loop goes along the siblings and the recursion goes down to the children. A null item gives
// an empty string, which ends the recursion at a leaf and also covers an empty tree.
std::string treeText(HWND tree, HTREEITEM item, const std::string &indent)
{
    std::string text;
    for (; item; item = TreeView_GetNextSibling(tree, item))
        text += indent + itemText(tree, item) + "\n" + treeText(tree, TreeView_GetChild(tree, item), indent + "  ");
    return text;
}

} // namespace

DebugPanels::~DebugPanels()
{
    // Windows destroys an owned window along with its owner; in that case WM_DESTROY has already
    // cleared window_ and nothing is left to do here.
    if (window_)
        DestroyWindow(window_);
}

bool DebugPanels::create(HWND owner)
{
    if (!registerClass(&DefWindowProcW))
        return false;
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"调试", WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME,
                              CW_USEDEFAULT, CW_USEDEFAULT, kWidth, kHeight, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        return false;
    // The class starts with DefWindowProcW, so messages sent during creation do not reach this
    // object. The pointer is stored before the procedure is swapped in, so windowProc finds it
    // from its first message on.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DebugPanels::windowProc));
    DWORD treeStyle = WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    labels_[0] = child(L"STATIC", L"变量", 0, 0);
    variables_ = child(WC_TREEVIEWW, L"", treeStyle, kVariablesId);
    labels_[1] = child(L"STATIC", L"监视", 0, 0);
    watchInput_ = child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kWatchInputId);
    add_ = child(L"BUTTON", L"添加", BS_PUSHBUTTON, kAddId);
    remove_ = child(L"BUTTON", L"删除", BS_PUSHBUTTON, kRemoveId);
    watches_ = child(WC_TREEVIEWW, L"", treeStyle, kWatchesId);
    labels_[2] = child(L"STATIC", L"调用栈", 0, 0);
    frames_ = child(L"LISTBOX", L"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kFramesId);
    // The children were made with size zero and get their first places here.
    layOut();
    return true;
}

HWND DebugPanels::child(const wchar_t *className, const wchar_t *text, DWORD style, int id)
{
    // For a child window the menu argument carries the control's id, which WM_COMMAND hands back
    // in the low word of w.
    HWND made = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return made;
}

// From the top: 变量 (the larger part), 监视 with its line, 调用栈.
void DebugPanels::layOut()
{
    RECT client{};
    GetClientRect(window_, &client);
    // free is the height left for the trees and the list after three labels and the input line.
    // With a client height of 400 it is 400 - 54 - 24 = 322: the variables get 128, the watches
    // 96, and the frames the remaining 98.
    int width = client.right, free = client.bottom - 3 * kLabel - kLine;
    int y = 0;
    auto place = [&](HWND control, int height) {
        MoveWindow(control, 0, y, width, height, TRUE);
        y += height;
    };
    place(labels_[0], kLabel);
    place(variables_, free * 2 / 5);
    place(labels_[1], kLabel);
    MoveWindow(watchInput_, 0, y, width - 100, kLine, TRUE);
    MoveWindow(add_, width - 100, y, 50, kLine, TRUE);
    MoveWindow(remove_, width - 50, y, 50, kLine, TRUE);
    y += kLine;
    place(watches_, free * 3 / 10);
    place(labels_[2], kLabel);
    // Takes what is left instead of a share, so the pixels lost in the two divisions do not leave
    // a gap at the bottom.
    place(frames_, client.bottom - y);
}

LRESULT CALLBACK DebugPanels::windowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<DebugPanels *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT DebugPanels::handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_SIZE:
        layOut();
        return 0;
    case WM_TIMER:
        if (onTimer)
            onTimer();
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(w), HIWORD(w));
        return 0;
    case WM_DESTROY:
        // From here on the destructor and setVisible() see that there is no window.
        window_ = nullptr;
        return 0;
    default:
        return DefWindowProcW(window_, message, w, l);
    }
}

void DebugPanels::onCommand(int id, int code)
{
    if (id == kAddId)
        addWatch();
    else if (id == kRemoveId)
        removeWatch();
    else if (id == kFramesId && code == LBN_SELCHANGE && !drawing_ && onFrameChosen) {
        LRESULT row = SendMessageW(frames_, LB_GETCURSEL, 0, 0);
        if (row >= 0)
            onFrameChosen(static_cast<int>(row));
    }
}

void DebugPanels::addWatch()
{
    wchar_t text[512] = {};
    GetWindowTextW(watchInput_, text, 512);
    std::string expression = windows::utf8FromWide(text);
    // Only blanks at the end are cut; a line of nothing but blanks becomes empty and is ignored.
    while (!expression.empty() && expression.back() == ' ')
        expression.pop_back();
    if (expression.empty() || !onWatchAdded)
        return;
    SetWindowTextW(watchInput_, L"");
    onWatchAdded(expression);
}

void DebugPanels::removeWatch()
{
    // The selected row may be a member deep inside a watch, so the climb goes up to its top-level
    // row, which stands for the whole expression. With a child of the third watch selected, the
    // index passed on is 2. With nothing selected, item is null and nothing is removed.
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(watches_, TVM_GETNEXTITEM, TVGN_CARET, 0));
    for (HTREEITEM up; item && (up = TreeView_GetParent(watches_, item));)
        item = up;
    size_t index = 0;
    for (HTREEITEM at = TreeView_GetRoot(watches_); at && at != item; at = TreeView_GetNextSibling(watches_, at))
        ++index;
    if (item && onWatchRemoved)
        onWatchRemoved(index);
}

void DebugPanels::show(const DebugView &view)
{
    drawing_ = true;
    fill(variables_, view.variables);
    fill(watches_, view.watches);
    SendMessageW(frames_, LB_RESETCONTENT, 0, 0);
    for (const std::string &frame : view.frames)
        SendMessageW(frames_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(windows::wideFromUtf8(frame).c_str()));
    // An index of -1 clears the list box's selection.
    SendMessageW(frames_, LB_SETCURSEL, view.frames.empty() ? -1 : view.selectedFrame, 0);
    drawing_ = false;
}

void DebugPanels::setVisible(bool visible)
{
    // Returns early when the state already fits, so repeated calls are harmless to the window's
    // place and order. SW_SHOWNOACTIVATE below leaves the keyboard with the editor.
    if (!window_ || (IsWindowVisible(window_) != FALSE) == visible)
        return;
    if (visible && !placed_)
        placeBesideOwner();
    ShowWindow(window_, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The first time it shows: right of the editor's window, else left of it
// when the screen's work area has no room on the right, else at the work
// area's right edge; level with the window's top. Later the user's place.
void DebugPanels::placeBesideOwner()
{
    // Set before anything can fail, so the placing is tried once and never overrides where the
    // user has moved the window.
    placed_ = true;
    RECT owner{}, panel{}, area{};
    if (!GetWindowRect(GetWindow(window_, GW_OWNER), &owner) || !GetWindowRect(window_, &panel))
        return;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    int width = panel.right - panel.left;
    int left = owner.right;
    // With a panel 320 wide and a work area from 0 to 1920, an owner ending at 1000 puts the panel
    // at 1000. An owner from 300 to 1800 has no room on either side, so the panel goes to 1920 -
    // 320 = 1600.
    if (left + width > area.right)
        left = owner.left - width >= area.left ? owner.left - width : area.right - width;
    SetWindowPos(window_, nullptr, left, owner.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string DebugPanels::variablesText() const { return treeText(variables_, TreeView_GetRoot(variables_), ""); }

std::string DebugPanels::watchesText() const { return treeText(watches_, TreeView_GetRoot(watches_), ""); }

} // namespace lanque
