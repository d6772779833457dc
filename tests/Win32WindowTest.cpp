// The real Win32 window, shown under the test command's X display: its
// frame and menus, typing, undo, recovery, compile-and-run and the
// installer, driven by the messages the system would send. Runs with code
// page 936 (GBK) under the test set-up.
#include "CaseEditDialog.h"
#include "CheckRunCases.h"
#include "CodeColorizer.h"
#include "DataDir.h"
#include "DebugMarks.h"
#include "InstallerScript.h"
#include "KeyChord.h"
#include "LiveCheckCases.h"
#include "MessageBoxAnswer.h"
#include "MainWindow.h"
#include "ProblemMarks.h"
#include "RecoveryKeeper.h"
#include "SciMessages.h"
#include "StyledText.h"
#include "WindowCases.h"
#include "ProblemClient.h"
#include "SampleWindowCases.h"
#include "TidyWindowCases.h"
#include "WindowsText.h"

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <commdlg.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <shlobj.h>
#include <sstream>
#include <thread>
#include <tlhelp32.h>

namespace fs = std::filesystem;
using namespace lanque;
using test::messageBoxOf;

namespace {

// Runs the whole editor window through what a user does with it: typing, pasting, files, recovery,
// compiling, checking and samples. The Win32Window fixture opens a window before each test, and a
// test may call close() and open() to play a restart; the fixtures for compiling, live checks and
// samples build on it and also change PATH and the temporary folder. Keys are posted and take
// effect in settle(), while menu commands are sent and return once handled. A modal dialog blocks
// the window's thread, so a second thread has to answer it.
std::string readFile(const fs::path &path)
{
    // Binary mode keeps CR LF and GBK bytes as they are on disk. A file that is not there reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives an empty string for a missing variable, for which the call returns 0, and for one too long
// for the buffer, for which it returns the needed size.
std::wstring variable(const wchar_t *name)
{
    wchar_t buffer[32768];
    DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
    return std::wstring(buffer, length < 32768 ? length : 0);
}

// Owns the window, its colouriser and, where a test attaches one, the keeper of the recovery file.
// Helpers work on the current window, so a handle fetched before close() must not be used after
// it.
class Win32Window : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    // The settings path does not exist, so the window starts with its defaults. Called in the
    // middle of a test, a failed ASSERT here leaves only this function, not the test.
    void open()
    {
        colorizer_ = std::make_unique<CodeColorizer>();
        window_ = std::make_unique<MainWindow>(*colorizer_, "C:\\no such folder\\set.ini");
        ASSERT_TRUE(window_->create());
        window_->OnCreated();
        window_->show();
        settle();
    }
    // Goes against the order of building: the keeper was attached to the window, and the window
    // refers to the colouriser. Calling it twice does no harm, since a test may close the window
    // itself before TearDown does.
    void close()
    {
        keeper_.reset();
        window_.reset();
        colorizer_.reset();
    }
    HWND handle() { return window_->handle(); }
    HWND edit() { return window_->editBox().handle(); }
    intptr_t send(unsigned message, uintptr_t w = 0, intptr_t l = 0) { return window_->editBox().send(message, w, l); }

    // Runs the window's loop step: Esc goes through handleKey.
    void settle(int ms = 0)
    {
        // A wait of 0 ms still empties the queue once. A longer one goes on until the deadline
        // with short sleeps, so the window's timers fire as they would in use.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (window_ && window_->handleKey(message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            // Paints the editor at once instead of waiting for a paint message. The window is
            // tested again because a message just handled, such as Esc, may have destroyed it.
            if (window_ && IsWindow(handle()))
                UpdateWindow(edit());
            if (ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
    }
    // One WM_CHAR per UTF-16 unit, "\n" as the Return key, a paint after each.
    void typeText(const std::string &utf8, HWND target = nullptr)
    {
        // A character outside the basic plane is two UTF-16 units and so arrives as two messages,
        // as Windows sends it.
        for (char16_t unit : CodePage::utf8().toUtf16(utf8)) {
            if (unit == u'\n')
                key(VK_RETURN, false, target);
            else
                PostMessageW(target ? target : edit(), WM_CHAR, unit, 1);
            settle();
        }
    }
    void key(WPARAM code, bool control = false, HWND target = nullptr, bool shift = false)
    {
        target = target ? target : edit();
        // A posted key message does not say whether Ctrl or Shift is held; that is looked up when
        // it is handled. So the state is set first, the queue is emptied, and only then are both
        // keys let go.
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = control ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageW(target, WM_KEYDOWN, code, 1);
        // The last argument of a key up has its two top bits set, for a key that was down and is
        // now released, and a repeat count of one.
        PostMessageW(target, WM_KEYUP, code, 0xC0000001);
        settle();
        state[VK_CONTROL] = 0;
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }
    // A key as the command table writes it, pressed in the edit box; the
    // virtual key is the keyboard layout's own for the character.
    void press(const std::string &text)
    {
        KeyChord chord = KeyChord::read(text);
        ASSERT_TRUE(chord.valid()) << text;
        // A function key is counted from VK_F1, so F9 is VK_F1 + 8. For a character VkKeyScanW
        // gives the key in the low byte and the needed modifiers in the high one, which is dropped
        // because the chord names its own.
        WPARAM code = chord.functionKey() ? VK_F1 + chord.functionKey() - 1
                                          : LOBYTE(VkKeyScanW(static_cast<wchar_t>(chord.key[0])));
        key(code, chord.ctrl, nullptr, chord.shift);
    }
    void undo() { key('Z', true); }
    void redo() { key('Y', true); }
    void paste(const std::string &utf8)
    {
        std::wstring text = windows::wideFromUtf8(utf8);
        ASSERT_TRUE(OpenClipboard(handle()));
        EmptyClipboard();
        // Movable memory is what the clipboard asks for. The size includes the closing zero, which
        // marks the end of CF_UNICODETEXT.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        // From here on the memory belongs to the system, so it is not freed.
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        key('V', true);
    }
    std::string documentUtf8()
    {
        // The length is asked for separately, so a zero byte in the text does not cut it short.
        // The bytes are copied because Scintilla's pointer holds only until the document is
        // touched again.
        auto length = static_cast<size_t>(send(sci::GetLength));
        return std::string(reinterpret_cast<const char *>(send(sci::GetCharacterPointer)), length);
    }
    std::string styled() { return describeStyledLines(window_->editBox().link(), CodePage::utf8()); }
    int caret() { return static_cast<int>(send(sci::GetCurrentPos)); }

    std::unique_ptr<CodeColorizer> colorizer_;
    std::unique_ptr<MainWindow> window_;
    // Empty unless a test attaches one. Declared after the window, so it is also destroyed before
    // it if close() was not called.
    std::unique_ptr<RecoveryKeeper> keeper_;
};

std::wstring menuText(HMENU menu, int position)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

TEST_F(Win32Window, StartsWithTitleMenusAndTheEditBoxFillingIt)
{
    wchar_t title[64] = {};
    GetWindowTextW(handle(), title, 64);
    EXPECT_EQ(std::wstring(title), L"蓝鹊牌G++编辑器");
    LONG style = GetWindowLongW(handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    // The two bits are tested together, so either button on the frame makes this fail.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    HMENU bar = GetMenu(handle());
    std::vector<std::pair<std::string, std::vector<std::string>>> shown;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        shown.push_back({windows::utf8FromWide(menuText(bar, i)), {}});
        HMENU menu = GetSubMenu(bar, i);
        for (int j = 0; j < GetMenuItemCount(menu); ++j) {
            shown.back().second.push_back(windows::utf8FromWide(menuText(menu, j)));
            // Both flags are masked out in one go: a result of 0 means that the item is neither
            // greyed nor ticked.
            EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(j), MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), 0u);
        }
    }
    EXPECT_EQ(shown, test::kShownMenus) << "the menus of every window, each item with its key";
    for (SIZE size : {SIZE{555, 381}, SIZE{700, 520}, SIZE{300, 200}}) {
        SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        settle();
        RECT client{}, box{};
        GetClientRect(handle(), &client);
        GetWindowRect(edit(), &box);
        // GetWindowRect answers in screen coordinates and GetClientRect in the window's own, so
        // the box is converted as two points before they are compared.
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT *>(&box), 2);
        EXPECT_TRUE(EqualRect(&client, &box)) << size.cx << "x" << size.cy;
    }
}

TEST_F(Win32Window, EditBoxHasItsSettingsAndTheDefaultFont)
{
    wchar_t name[32] = {};
    GetClassNameW(edit(), name, 32);
    EXPECT_EQ(std::wstring(name), L"Scintilla");
    EXPECT_EQ(send(SCI_GETEOLMODE), SC_EOL_CRLF);
    EXPECT_EQ(send(SCI_GETHSCROLLBAR), 0);
    EXPECT_EQ(send(SCI_GETVSCROLLBAR), 0);
    EXPECT_EQ(send(SCI_GETWRAPMODE), SC_WRAP_NONE);
    // Scintilla sends this notification before text goes in, the one moment when the text can
    // still be replaced. Folding a paste as part of its own undo step depends on it.
    EXPECT_TRUE(send(SCI_GETMODEVENTMASK) & SC_MOD_INSERTCHECK);
    EXPECT_EQ(send(SCI_GETIMEINTERACTION), SC_IME_WINDOWED);
    EXPECT_EQ(send(SCI_GETCODEPAGE), SC_CP_UTF8);     // Init has run
    EXPECT_EQ(send(SCI_STYLEGETSIZE, 6), 15);         // no set.ini: 黑体 at 15
    EXPECT_EQ(GetFocus(), edit());
}

// One input with the document and the style dump it has to give. The same expected values serve
// for typing and for pasting, so the two ways cannot drift apart.
struct TypingCase {
    const char *typed;
    const char *document;
    const char *styled;
};

TEST_F(Win32Window, TypedAndPastedFullWidthArrivesConvertedAndColoured)
{
    const TypingCase cases[] = {
        {"f（a，b）；", "f(a,b);", "{5}f{7}({6}a{7},{6}b{7}){6};\n"},
        {"s=“中文”", "s=\"中文\"", "{6}s{7}={3}\"中文\"\n"},
        {"int x；\n", "int x;\r\n", "{6}int{7} {6}x;\n\n"},
    };
    for (const TypingCase &c : cases) {
        send(SCI_CLEARALL);
        typeText(c.typed);
        EXPECT_EQ(documentUtf8(), c.document) << c.typed;
        // The caret has to follow the folded text, not the typed one: after `f（a，b）；` it is at 7,
        // the length of `f(a,b);` in bytes.
        EXPECT_EQ(caret(), static_cast<int>(std::string(c.document).size())) << c.typed;
        EXPECT_EQ(styled(), c.styled) << c.typed;
        send(SCI_CLEARALL);
        // The clipboard text has a bare LF, yet the expected document has CR LF, so this also
        // shows that a paste takes on the editor's line end.
        paste(c.typed);
        settle();
        EXPECT_EQ(documentUtf8(), c.document) << "pasted " << c.typed;
        EXPECT_EQ(caret(), static_cast<int>(std::string(c.document).size())) << "pasted " << c.typed;
        EXPECT_EQ(styled(), c.styled) << "pasted " << c.typed;
    }
}

TEST_F(Win32Window, TabAndEnterStayInTheEditBox)
{
    typeText("{\n");
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), edit());
    EXPECT_EQ(documentUtf8(), "{\r\n\t\t");      // one level after "{", then the Tab
}

// Reads an editor that is not the fixture's own, for the comparison with a plain Scintilla below.
std::string textOf(HWND editor)
{
    auto length = static_cast<size_t>(SendMessageW(editor, SCI_GETLENGTH, 0, 0));
    return std::string(reinterpret_cast<const char *>(SendMessageW(editor, SCI_GETCHARACTERPOINTER, 0, 0)), length);
}

// Undo and redo go through the same steps as in a plain Scintilla that has
// no colouring and was typed the ASCII forms directly, as on Linux.
TEST_F(Win32Window, UndoAndRedoMatchAnEditorWithoutColouring)
{
    const std::pair<const char *, const char *> cases[] = {
        {"（", "("}, {"abc", "abc"}, {"f（x，y）；", "f(x,y);"}, {"a = 1;\nb（“s”）\n", "a = 1;\nb(\"s\")\n"}};
    for (const auto &[typed, ascii] : cases) {
        // A fresh window for each case starts with an empty undo history; clearing the text would
        // itself be a step to undo.
        close();
        open();
        // The class name is enough because the fixture's window already uses Scintilla. This one
        // has no parent, so nothing else destroys it and the loop has to.
        HWND plain = CreateWindowExW(0, L"Scintilla", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(plain);
        SendMessageW(plain, SCI_SETEOLMODE, SC_EOL_CRLF, 0);
        typeText(typed);
        // Each typed line is its own undo step in the editor: the same for
        // the plain one, its step ended after each line end.
        for (std::string_view rest = ascii; !rest.empty();) {
            // Cuts off one line with its line end: in `a = 1;\nb("s")\n` the LF is at 6, so the
            // first piece is 7 long. Without an LF the search gives npos and the minimum picks the
            // whole rest; the loop condition keeps size() - 1 from wrapping.
            size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
            typeText(std::string(rest.substr(0, end)), plain);
            if (rest[end - 1] == '\n') {
                // An empty undo group changes no text but stops Scintilla from joining the next
                // typing to the step before it.
                SendMessageW(plain, SCI_BEGINUNDOACTION, 0, 0);
                SendMessageW(plain, SCI_ENDUNDOACTION, 0, 0);
            }
            rest.remove_prefix(end);
        }
        EXPECT_EQ(documentUtf8(), textOf(plain)) << typed;
        // The texts are compared after every step, so steps that are grouped differently are
        // caught even when both editors end up the same. An undo with nothing left changes
        // neither.
        for (int step = 0; step < 6; ++step) {
            undo();
            key('Z', true, plain);
            EXPECT_EQ(documentUtf8(), textOf(plain)) << typed << " undo " << step;
        }
        for (int step = 0; step < 6; ++step) {
            redo();
            key('Y', true, plain);
            EXPECT_EQ(documentUtf8(), textOf(plain)) << typed << " redo " << step;
        }
        DestroyWindow(plain);
    }
}

TEST_F(Win32Window, OneUndoRemovesATypedFullWidthBracket)
{
    typeText("x;");
    key(VK_LEFT);                                // a caret move ends the typing step
    typeText("（");
    ASSERT_EQ(documentUtf8(), "x(;");
    undo();
    EXPECT_EQ(documentUtf8(), "x;");
    redo();
    EXPECT_EQ(documentUtf8(), "x(;");
    EXPECT_EQ(styled(), "{5}x{7}({6};\n");
}

// A paste is folded as it goes in: one undo takes the whole paste back, and
// no full-width text is left behind for the colouring to fold later.
TEST_F(Win32Window, OneUndoTakesBackAPastedFullWidthLine)
{
    paste("int x；");
    EXPECT_EQ(documentUtf8(), "int x;");
    undo();
    EXPECT_EQ(documentUtf8(), "");
    redo();
    EXPECT_EQ(documentUtf8(), "int x;");
    EXPECT_EQ(styled(), "{6}int{7} {6}x;\n");
}

// The visible dialog (message box or file dialog) the thread shows; none
// while there is none.
HWND shownDialog(DWORD thread)
{
    // The callback cannot capture, so the result goes through its LPARAM. #32770 is the window
    // class of the system's dialogs; returning FALSE ends the search at the first visible one.
    HWND found = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND *>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Which of the two holds the file name depends on the style of the dialog, so the code looks for
// either and writes to both.
constexpr int kFileNameCombo = 0x47c, kFileNameEdit = 0x480;   // cmb13, edt1

bool isFileDialog(HWND dialog)
{
    return GetDlgItem(dialog, kFileNameCombo) || GetDlgItem(dialog, kFileNameEdit);
}

// The id of the dialog's button with that text; 0 when it has none.
int buttonWithText(HWND dialog, const std::string &utf8)
{
    // The search travels through the callback's LPARAM and stops at the first child whose text is
    // exactly the one asked for. Text beyond 63 characters would be cut and not match.
    struct Search {
        std::wstring text;
        int id = 0;
    } search{windows::wideFromUtf8(utf8)};
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) {
            auto *search = reinterpret_cast<Search *>(found);
            wchar_t text[64] = {};
            GetWindowTextW(child, text, 64);
            if (search->text == text)
                search->id = GetDlgCtrlID(child);
            return search->id == 0 ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.id;
}

// Answers a case's dialogs as the window's thread shows them, in order;
// any other dialog is closed, so a failing case ends at once. What went
// wrong is kept, one line each.
class DialogScript {
public:
    // Must be built on the window's own thread, since its id is what the worker searches for
    // dialogs, and before the action that opens them. finish() has to be called exactly once: it
    // joins the worker, and a thread still joinable when it is destroyed ends the program.
    DialogScript(std::vector<test::DialogAnswer> answers, fs::path folder)
        : answers_(std::move(answers)), folder_(std::move(folder)), thread_(GetCurrentThreadId())
    {
        worker_ = std::thread([this] { run(); });
    }
    // Waits for the answering to end; the problems.
    std::vector<std::string> finish()
    {
        // The flag does not cut off a dialog that is still shown, because the worker looks for one
        // before it looks at the flag. The problems are read after the join, so they need no lock.
        stop_ = true;
        worker_.join();
        return problems_;
    }

private:
    void run()
    {
        // The answers are used up in order, one dialog each. Running out of dialogs is noticed
        // only once finish() has set the flag, so a slow dialog is not reported as missing.
        for (const test::DialogAnswer &answer : answers_) {
            HWND dialog = waitForDialog();
            if (!dialog) {
                problems_.push_back("a dialog never came");
                return;
            }
            this->answer(dialog, answer);
            // Waits up to 5 seconds for the answered dialog to go; otherwise the next round would
            // find the same one and spend the next answer on it.
            for (int i = 0; i < 100 && IsWindow(dialog) && IsWindowVisible(dialog); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Keeps clearing dialogs that nobody asked for until the flag is set and none is left.
        // Without it the window's thread would hang inside the modal dialog.
        while (HWND extra = waitForDialog()) {
            problems_.push_back("an unexpected dialog");
            PostMessageW(extra, WM_COMMAND, IDCANCEL, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // Still there after Cancel, so the box may have no such button; OK is tried next.
            if (IsWindow(extra))
                PostMessageW(extra, WM_COMMAND, IDOK, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    HWND waitForDialog()
    {
        // The pause is the loop's step, so the first look comes at once. A dialog goes before the
        // flag, which lets finish() wait for one that is already up.
        for (;; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
            if (HWND dialog = shownDialog(thread_))
                return dialog;
            if (stop_)
                return nullptr;
        }
    }
    void answer(HWND dialog, const test::DialogAnswer &answer)
    {
        using test::DialogAnswer;
        bool wantsFile = answer.kind == DialogAnswer::OpenFile || answer.kind == DialogAnswer::SaveFile;
        // A dialog can be visible before its controls are filled in; the file dialog gets more
        // time than a message box.
        std::this_thread::sleep_for(std::chrono::milliseconds(wantsFile ? 500 : 100));   // filled in
        // A dialog of the wrong kind is noted and answered all the same, so the window's thread is
        // let go and the test can fail.
        if (isFileDialog(dialog) != wantsFile)
            problems_.push_back(wantsFile ? "a message box instead of a file dialog" : "a file dialog instead of a box");
        if (answer.kind == DialogAnswer::Question) {
            int id = buttonWithText(dialog, answer.reply);
            if (!id)
                problems_.push_back("no button " + answer.reply);
            // Posted, not sent: the window's thread may open the next dialog while it handles this
            // one, and the worker must be free to answer that. A missing button falls back to
            // Cancel.
            PostMessageW(dialog, WM_COMMAND, id ? id : IDCANCEL, 0);
        } else if (wantsFile) {
            answerFile(dialog, answer);
        } else {
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        }
    }
    void answerFile(HWND dialog, const test::DialogAnswer &answer)
    {
        if (answer.inDocuments) {
            wchar_t shown[MAX_PATH] = {}, documents[MAX_PATH] = {};
            SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(shown));
            SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
            // Compared without regard to case, as Windows treats folder names.
            if (lstrcmpiW(shown, documents) != 0)
                problems_.push_back("the dialog starts in " + windows::utf8FromWide(shown) + ", not in " +
                                    windows::utf8FromWide(documents));
        }
        // An empty reply stands for the user cancelling the file dialog.
        if (answer.reply.empty()) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        std::wstring path = (folder_ / windows::wideFromUtf8(answer.reply)).wstring();
        // Setting the text of a control that the dialog does not have simply fails, so both ids
        // can be tried.
        for (int id : {kFileNameCombo, kFileNameEdit})
            SetDlgItemTextW(dialog, id, path.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }

    std::vector<test::DialogAnswer> answers_;
    fs::path folder_;
    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::vector<std::string> problems_;
    std::thread worker_;
};

// Does an action that should show no dialog: any that comes is closed, so
// a failing test ends at once instead of waiting on it. What came.
std::vector<std::string> dialogsOf(const std::function<void()> &action)
{
    // With no answers prepared, every dialog counts as unexpected, so an empty result means that
    // none came.
    DialogScript script({}, {});
    action();
    return script.finish();
}

const std::vector<std::string> kNoDialogs;

// A folder of the test's own, removed afterwards.
class TestFolder {
public:
    // The process id in the name, as in `lanque-run-1234`, keeps two runs at the same time out of
    // each other's folder.
    explicit TestFolder(const std::wstring &name)
        : path_(fs::temp_directory_path() / (name + L"-" + std::to_wstring(GetCurrentProcessId())))
    {
        fs::create_directories(path_);
    }
    ~TestFolder()
    {
        // With an error code remove_all does not throw, which a destructor must not do. A file
        // still held open leaves the folder behind and the test's result as it was.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path &path() const { return path_; }
    // Ends in a backslash, so a file name can be put straight after it. The path is in the system
    // code page, the form in which the window takes its paths.
    std::string ansi() const { return windows::ansiFromWide(path_.wstring() + L"\\"); }

private:
    fs::path path_;
};

TEST_F(Win32Window, EscKeepsTheTextInTheRecoveryFileAndItComesBack)
{
    TestFolder data(L"lanque-data");
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    typeText("int x；");
    settle(RecoveryKeeper::kQuietMs + 700);      // typing stopped: kept after about 2 s
    EXPECT_EQ(readFile(data.path() / "recovery.cpp"), "int x;");
    typeText(" y");
    // The key is only posted, so settle() has to run inside the action: that is where the window
    // closes and where a question would appear.
    EXPECT_EQ(dialogsOf([&] {
                  PostMessageW(edit(), WM_KEYDOWN, VK_ESCAPE, 1);
                  settle();
              }),
              kNoDialogs);
    EXPECT_FALSE(IsWindow(handle())) << "Esc in the edit box closes the window";
    EXPECT_EQ(readFile(data.path() / "recovery.cpp"), "int x; y");

    // Closing and opening again plays the next start of the program: the text can now come only
    // from the recovery file.
    close();
    open();
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    settle();
    EXPECT_EQ(documentUtf8(), "int x; y");
    EXPECT_EQ(caret(), 8);
    // The kept text must not be a step to undo, or one Ctrl+Z right after the start would empty
    // the editor.
    EXPECT_EQ(send(SCI_CANUNDO), 0);
    EXPECT_EQ(styled(), "{6}int{7} {6}x;{7} {6}y\n");
    close();                                      // the keeper's lock is let go
}

TEST_F(Win32Window, AFolderThatCannotKeepTheTextIsShownBelowTheEditBox)
{
    // An empty folder with a reason stands for a data folder that could not be used, so the notice
    // line has to appear without anything being typed.
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{{}, "no folder"});
    EXPECT_TRUE(IsWindowVisible(window_->noticeLine()));
    wchar_t text[256] = {};
    GetWindowTextW(window_->noticeLine(), text, 256);
    EXPECT_NE(std::wstring(text).find(L"文字无法保存到"), std::wstring::npos);
    RECT box{}, notice{};
    GetWindowRect(edit(), &box);
    GetWindowRect(window_->noticeLine(), &notice);
    EXPECT_LE(box.bottom, notice.top);
}

// Compile-and-run through Wine's cmd with a stand-in g++.exe (the MinGW
// cross-compiler) found on PATH, with a temporary folder named as on a
// Chinese Windows and one with a space.
class Win32CompileAndRun : public Win32Window {
protected:
    void SetUp() override
    {
        savedPath_ = variable(L"PATH");
        savedTmp_ = variable(L"TMP");
        savedTemp_ = variable(L"TEMP");
        std::wstring fakeGcc = L"Z:" + windows::wideFromUtf8(LANQUE_FAKE_GCC_DIR);
        std::replace(fakeGcc.begin(), fakeGcc.end(), L'/', L'\\');
        SetEnvironmentVariableW(L"PATH", (fakeGcc + L";" + savedPath_).c_str());
        Win32Window::SetUp();
    }
    void TearDown() override
    {
        Win32Window::TearDown();
        SetEnvironmentVariableW(L"PATH", savedPath_.c_str());
        SetEnvironmentVariableW(L"TMP", savedTmp_.c_str());
        SetEnvironmentVariableW(L"TEMP", savedTemp_.c_str());
    }
    void useTemp(const fs::path &folder)
    {
        // Windows looks at TMP first and at TEMP after it. Both are set, so programs that read
        // only one of them agree on the folder.
        SetEnvironmentVariableW(L"TMP", folder.wstring().c_str());
        SetEnvironmentVariableW(L"TEMP", folder.wstring().c_str());
    }
    void compileAndRun(const std::string &utf8, int command = MainWindow::kCompileAndRun)
    {
        send(SCI_CLEARALL);
        window_->editBox().pasteText(utf8);
        settle();
        // Sent, so the command has been handled when the call returns, and a run that has started
        // must already show as busy.
        SendMessageW(handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
        EXPECT_TRUE(window_->runLauncher().busy());
        // At most 1200 rounds of 50 ms, about a minute, so a run that hangs fails the test instead
        // of blocking it.
        for (int i = 0; i < 1200 && window_->runLauncher().busy(); ++i)
            settle(50);                          // the window's timer moves the run on
        EXPECT_FALSE(window_->runLauncher().busy());
    }

    std::wstring savedPath_, savedTmp_, savedTemp_;
};

TEST_F(Win32CompileAndRun, BuildsAndRunsTheProgramWithChineseAndSpacedTempFolders)
{
    TestFolder base(L"lanque-run");
    std::string marker = (base.path() / "ran.txt").string();
    std::string escaped;
    // The path ends up in a string literal of the compiled program, so its backslashes are
    // doubled: `C:\t\ran.txt` becomes `C:\\t\\ran.txt`.
    for (char c : marker)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    for (const wchar_t *name : {L"张三 的临时文件", L"with space"}) {
        fs::path temp = base.path() / name;
        fs::create_directories(temp);
        useTemp(temp);
        // Takes away the first round's file, or the second round would pass without its program
        // having run.
        fs::remove(marker);
        compileAndRun("#include <cstdio>\r\n// 中文\r\nint main() { std::fputs(\"ran\", std::fopen(\"" + escaped +
                      "\", \"w\")); return 0; }\r\n");
        EXPECT_EQ(readFile(marker), "ran") << windows::ansiFromWide(name);
        EXPECT_TRUE(fs::exists(temp / "test.exe"));
        // The four bytes are 中文 in GBK. Finding them with CR LF shows that the source was written
        // for a compiler that reads the system code page, not in the editor's UTF-8.
        EXPECT_NE(readFile(temp / "test.cpp").find("// \xD6\xD0\xCE\xC4\r\n"), std::string::npos)
            << "the source in GBK with CR LF";
        EXPECT_FALSE(window_->problemList().visible());
    }
}

// A program with only warnings runs, and the warnings the beginner flags
// turn on are listed with their hints.
TEST_F(Win32CompileAndRun, WarningsAreListedAndTheProgramStillRuns)
{
    TestFolder base(L"lanque-warned");
    useTemp(base.path());
    std::string marker = (base.path() / "ran.txt").string();
    std::string escaped;
    for (char c : marker)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // The condition assigns instead of comparing, which compiles with a warning. The file is
    // written after it whatever its value, so the marker shows that the warning did not stop the
    // run.
    compileAndRun("#include <cstdio>\r\nint main() { int n = 0; if (n = 0) n = 1; std::fputs(\"ran\", std::fopen(\"" +
                  escaped + "\", \"w\")); }\r\n");
    EXPECT_EQ(readFile(marker), "ran");
    ASSERT_TRUE(window_->problemList().visible());
    std::vector<std::string> rows = window_->problemList().rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0].starts_with("第2行 警告：")) << rows[0];
    EXPECT_NE(rows[0].find("比较是否相等要写 =="), std::string::npos) << rows[0];
}

TEST_F(Win32CompileAndRun, AFailedCompileShowsTheProblemListAndRunsNothingStale)
{
    TestFolder base(L"lanque-fail 张三");
    useTemp(base.path());
    compileAndRun("int main() {\r\n    return x;\r\n}\r\n");
    ASSERT_TRUE(window_->problemList().visible());
    std::vector<std::string> rows = window_->problemList().rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows[0].find("第2行"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("「x」没有声明"), std::string::npos) << rows[0];
    // No test.exe may be left after a failed compile, since a later run could otherwise start an
    // old program.
    EXPECT_FALSE(fs::exists(base.path() / "test.exe"));
    RECT box{}, list{};
    GetWindowRect(edit(), &box);
    GetWindowRect(window_->problemList().handle(), &list);
    EXPECT_LE(box.bottom, list.top);
    SendMessageW(window_->problemList().handle(), LB_SETCURSEL, 0, 0);
    // This is the message a list box sends its parent for a key, so it goes to the main window
    // with the key in the low word and the list's handle beside it.
    SendMessageW(handle(), WM_VKEYTOITEM, MAKEWPARAM(VK_RETURN, 0),
                 reinterpret_cast<LPARAM>(window_->problemList().handle()));
    EXPECT_EQ(send(SCI_LINEFROMPOSITION, static_cast<uintptr_t>(caret())), 1) << "Enter jumps to the line";
}

TEST_F(Win32CompileAndRun, AFolderThatCannotBeWrittenGivesAMessageBox)
{
    // Two levels are missing, so writing the source has to fail; the window must say so in a box
    // and start nothing.
    useTemp(fs::temp_directory_path() / L"lanque no such folder" / L"x");
    std::wstring shown = messageBoxOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kCompileAndRun, 0); });
    EXPECT_NE(shown.find(L"无法写入"), std::wstring::npos) << windows::ansiFromWide(shown);
    EXPECT_FALSE(window_->runLauncher().busy());
}

// Goes through a snapshot of all processes and keeps those started directly by this one. Children
// of children are not in the list.
std::vector<DWORD> childProcesses()
{
    std::vector<DWORD> children;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    // The size must be filled in before the first call, or Process32FirstW fails and the list
    // stays empty.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == GetCurrentProcessId())
            children.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return children;
}

TEST_F(Win32CompileAndRun, InstallerScriptIsWrittenAndStartedInAConsole)
{
    TestFolder temp(L"lanque-install");
    useTemp(temp.path());
    SendMessageW(handle(), WM_COMMAND, MainWindow::kInstallToolchain, 0);
    EXPECT_EQ(readFile(temp.path() / "lanque.cmd"), windowsInstallerScript());
    EXPECT_TRUE(window_->installerLauncher().watching());
    std::vector<DWORD> children = childProcesses();
    EXPECT_FALSE(children.empty()) << "a console runs the script";
    for (DWORD id : children) {                   // the script waits for a key
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
    // The launcher learns of the end while the window's messages are handled, so the loop keeps
    // them going, for about 5 seconds at most.
    for (int i = 0; i < 100 && window_->installerLauncher().watching(); ++i)
        settle(50);
    EXPECT_FALSE(window_->installerLauncher().watching());
}

std::wstring windowTitleOf(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

// A GBK file with CR LF line ends opens as it is and is saved back in its
// own format; the title names it and shows when the text differs from it.
TEST_F(Win32Window, OpensAFileInItsFormatAndSavesItBack)
{
    TestFolder folder(L"lanque-file 文件");
    fs::path file = folder.path() / L"作业.cpp";
    // The file is GBK on disk: D6 D0 is 中. The editor shows it in UTF-8, and saving has to turn it
    // back into the same two bytes.
    std::ofstream(file, std::ios::binary) << "int \xD6\xD0;\r\n";
    std::string path = windows::ansiFromWide(file.wstring());
    ASSERT_TRUE(window_->openFile(path));
    EXPECT_EQ(documentUtf8(), "int 中;\r\n");
    EXPECT_EQ(windowTitleOf(handle()), L"作业.cpp - 蓝鹊牌G++编辑器");
    send(SCI_DOCUMENTEND);
    typeText("x（1）\n");
    EXPECT_EQ(windowTitleOf(handle()), L"*作业.cpp - 蓝鹊牌G++编辑器");
    EXPECT_EQ(dialogsOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kSave, 0); }), kNoDialogs);
    // The old line is unchanged byte for byte, and the new one has its brackets folded and the
    // file's CR LF.
    EXPECT_EQ(readFile(file), "int \xD6\xD0;\r\nx(1)\r\n");
    EXPECT_EQ(windowTitleOf(handle()), L"作业.cpp - 蓝鹊牌G++编辑器");
}

TEST_F(Win32Window, AFileThatCannotBeOpenedGivesAMessageBoxAndKeepsTheText)
{
    typeText("int x;");
    // Starts as true, so the false below can only come from the call inside the action.
    bool opened = true;
    std::wstring shown = messageBoxOf([&] { opened = window_->openFile("C:\\no such folder\\a.cpp"); });
    EXPECT_FALSE(opened);
    EXPECT_NE(shown.find(L"a.cpp"), std::wstring::npos) << windows::ansiFromWide(shown);
    EXPECT_EQ(documentUtf8(), "int x;");
    EXPECT_EQ(window_->documentPath(), "");
}

// The kept text remembers its file: the next editor shows it under that
// file's name, changed, and saves it there.
TEST_F(Win32Window, KeptTextComesBackWithItsFile)
{
    TestFolder data(L"lanque-data-file");
    fs::path file = data.path() / L"a.cpp";
    std::ofstream(file, std::ios::binary) << "int a;\n";
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    ASSERT_TRUE(window_->openFile(windows::ansiFromWide(file.wstring())));
    send(SCI_DOCUMENTEND);
    typeText("b");
    EXPECT_EQ(dialogsOf([&] {
                  PostMessageW(edit(), WM_KEYDOWN, VK_ESCAPE, 1);
                  settle();
              }),
              kNoDialogs);
    // The window has to be gone before the restart; otherwise the text below could come from an
    // editor that was not closed.
    ASSERT_FALSE(IsWindow(handle()));
    close();
    open();
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    EXPECT_EQ(documentUtf8(), "int a;\nb");
    EXPECT_EQ(window_->documentPath(), windows::ansiFromWide(file.wstring()));
    EXPECT_EQ(windowTitleOf(handle()), L"*a.cpp - 蓝鹊牌G++编辑器");
    EXPECT_EQ(send(SCI_GETEOLMODE), SC_EOL_LF) << "Enter goes on with the file's line end";
    EXPECT_EQ(dialogsOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kSave, 0); }), kNoDialogs);
    EXPECT_EQ(readFile(file), "int a;\nb");
    EXPECT_EQ(windowTitleOf(handle()), L"a.cpp - 蓝鹊牌G++编辑器");
    close();
}

// The size the user leaves the window at (a drag of its frame ends with
// WM_EXITSIZEMOVE) is the next start's. The user's set.ini is put back after.
TEST_F(Win32Window, TheWindowStartsAtTheSizeTheUserLastLeftItAt)
{
    // The size is kept in the user's own settings file and not in the path given to the window, so
    // the real file is read first and put back later.
    fs::path ini = windows::wideFromAnsi(userSettingsFile());
    bool existed = fs::exists(ini);
    std::string kept = existed ? readFile(ini) : std::string();
    RECT start{};
    GetWindowRect(handle(), &start);
    int width = start.right - start.left + 100, height = start.bottom - start.top + 60;
    SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    // Stands for the end of a drag: changing the size from code does not send this message, and
    // the size is kept when it comes.
    SendMessageW(handle(), WM_EXITSIZEMOVE, 0, 0);
    close();
    open();
    RECT again{};
    GetWindowRect(handle(), &again);
    // Put back before the checks, so the user's file is whole again whichever way they turn out. A
    // file that was not there before is removed.
    if (existed)
        std::ofstream(ini, std::ios::binary) << kept;
    else
        fs::remove(ini);
    EXPECT_EQ(again.right - again.left, width);
    EXPECT_EQ(again.bottom - again.top, height);
}

// The margin case every window runs (WindowCases.h).
TEST_F(Win32Window, TheLineNumberMarginHoldsTheLastNumberWhole)
{
    auto margin = [this] { return send(SCI_GETMARGINWIDTHN, 1); };
    auto widthOf = [this](const std::string &digits) {
        return send(SCI_TEXTWIDTH, STYLE_LINENUMBER, reinterpret_cast<intptr_t>(digits.c_str()));
    };
    // The width with a short text. The last check expects exactly this again, so the margin has to
    // shrink as well as grow.
    intptr_t few = margin();
    std::string text;
    // Starts at 1 because the text after the last line end is a line too: for 1000 lines it adds
    // 999 line ends.
    for (int i = 1; i < test::kManyLines; ++i)
        text += "x\n";
    window_->editBox().pasteText(text);
    settle();
    EXPECT_GT(margin(), widthOf(std::to_string(test::kManyLines)));
    EXPECT_GT(margin(), few);
    press("Ctrl+=");
    EXPECT_GT(margin(), widthOf(std::to_string(test::kManyLines))) << "zoomed in";
    // Zoom changes the width of the digits, so it is reset before the margin is compared with its
    // first width.
    send(SCI_SETZOOM, 0);
    send(SCI_CLEARALL);
    settle();
    EXPECT_EQ(margin(), few);
}

// The undo case every window runs (WindowCases.h): typing after the kept
// text came back is undone a line at a time, never with the kept changes.
TEST_F(Win32Window, UndoTakesBackOneTypedLineAtATimeThenTheKeptChanges)
{
    TestFolder data(L"lanque-data-undo");
    fs::path file = data.path() / L"a.cpp";
    std::ofstream(file, std::ios::binary) << test::kUndoFile;
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    ASSERT_TRUE(window_->openFile(windows::ansiFromWide(file.wstring())));
    send(SCI_DOCUMENTEND);
    typeText(test::kUndoKeptTyping);
    PostMessageW(edit(), WM_KEYDOWN, VK_ESCAPE, 1);
    settle();
    close();
    open();
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    ASSERT_EQ(documentUtf8(), std::string(test::kUndoFile) + test::kUndoKeptTyping);
    typeText(test::kUndoTyped);
    // Each entry is the whole text expected after one more undo, so the order of the entries is
    // the order in which the steps are taken back.
    for (const std::string &after : test::kUndoSteps) {
        undo();
        EXPECT_EQ(documentUtf8(), after);
    }
    close();
}

// The breakpoint case every window runs (WindowCases.h).
TEST_F(Win32Window, BreakpointsComeBackWithTheirFileAndWithTheKeptText)
{
    TestFolder data(L"lanque-data-marks");
    auto marked = [this] {
        std::vector<int> lines;
        // SCI_MARKERNEXT looks from the given line on and answers -1 when no marked line follows.
        // The step past the found line keeps it from being found again; the tests count lines from
        // 1.
        for (intptr_t line = 0; (line = send(SCI_MARKERNEXT, line, 1 << DebugMarks::kBreakpointMarker)) >= 0; ++line)
            lines.push_back(static_cast<int>(line) + 1);
        return lines;
    };
    auto toggleOn = [this](int line) {
        send(SCI_GOTOLINE, line - 1);
        press("F9");
    };
    auto openFile = [&](const char *name) { return window_->openFile(data.ansi() + name); };
    std::ofstream(data.path() / L"a.cpp", std::ios::binary) << test::kMarkedFile;
    std::ofstream(data.path() / L"b.cpp", std::ios::binary) << "b\n";
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    ASSERT_TRUE(openFile("a.cpp"));
    for (int line : test::kMarkedLines)
        toggleOn(line);
    EXPECT_EQ(dialogsOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kSave, 0); }), kNoDialogs);
    ASSERT_TRUE(openFile("b.cpp"));
    // The other file must not take over the breakpoints of the one before it, even on lines that
    // both have.
    EXPECT_EQ(marked(), std::vector<int>{});
    ASSERT_TRUE(openFile("a.cpp"));
    EXPECT_EQ(marked(), test::kMarkedLines);
    // One line put in front moves the text down, so breakpoints kept by line number would now sit
    // on other code.
    std::ofstream(data.path() / L"a.cpp", std::ios::binary) << "// changed\n" << test::kMarkedFile;
    ASSERT_TRUE(openFile("a.cpp"));
    EXPECT_EQ(marked(), std::vector<int>{}) << "changed elsewhere: the lines are no longer those";

    // A new text has no file to keep its breakpoints with, so after the restart they can come back
    // only together with the recovered text.
    window_->fileCommands().flow().startNew();
    typeText(test::kMarkedNewText);
    toggleOn(test::kMarkedNewLine);
    PostMessageW(edit(), WM_KEYDOWN, VK_ESCAPE, 1);
    settle();
    ASSERT_FALSE(IsWindow(handle()));
    close();
    open();
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    std::string text = documentUtf8();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());   // Enter typed the new text's line end
    EXPECT_EQ(text, test::kMarkedNewText);
    EXPECT_EQ(marked(), std::vector<int>{test::kMarkedNewLine});
    close();
}

TEST_F(Win32Window, HelpShowsTheHelpText)
{
    std::wstring shown = messageBoxOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kHelp, 0); });
    EXPECT_NE(shown.find(L"编译运行"), std::wstring::npos) << windows::ansiFromWide(shown);
}

// With nowhere to keep the text, closing asks first; "取消" keeps the
// window open, "确定" closes it.
TEST_F(Win32Window, WhenTheTextCannotBeKeptClosingAsksFirst)
{
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{{}, "no folder"});
    typeText("int x;");
    auto pressEsc = [this] {
        // The box that asks is modal and opens while the posted key is handled, so settle() does
        // not return until it has been answered.
        PostMessageW(edit(), WM_KEYDOWN, VK_ESCAPE, 1);
        settle();
    };
    std::wstring asked = messageBoxOf(pressEsc, IDCANCEL);
    EXPECT_NE(asked.find(L"丢失"), std::wstring::npos) << windows::ansiFromWide(asked);
    // Cancel must leave both the window and its text, since the second Esc below starts from them.
    ASSERT_TRUE(IsWindow(handle()));
    EXPECT_EQ(documentUtf8(), "int x;");
    messageBoxOf(pressEsc, IDOK);
    EXPECT_FALSE(IsWindow(handle()));
}

// The keys and file flows every window has (WindowCases.h).
TEST_F(Win32Window, KeysAndFileFlowsOfEveryWindow)
{
    // Every case gets its own window, folder and files, so a zoom, a saved file or an undo history
    // cannot reach the next one.
    for (const test::KeyCase &c : test::kKeyCases) {
        SCOPED_TRACE(c.name);
        close();
        open();
        TestFolder folder(L"lanque-keys 文件");
        std::ofstream(folder.path() / "a.cpp", std::ios::binary) << "a\n";
        std::ofstream(folder.path() / "b.cpp", std::ios::binary) << "b\n";
        fs::path a = folder.path() / "a.cpp";
        if (c.newText) {
            typeText("x中");
        } else {
            ASSERT_TRUE(window_->openFile(windows::ansiFromWide(a.wstring())));
            typeText("x");
        }
        if (c.readOnly)
            SetFileAttributesW(a.c_str(), FILE_ATTRIBUTE_READONLY);
        // The script has to be waiting before the key is pressed, because press() does not return
        // while a dialog is open.
        DialogScript script(c.dialogs, folder.path());
        press(c.key);
        EXPECT_EQ(script.finish(), std::vector<std::string>());
        EXPECT_EQ(documentUtf8(), c.text);
        for (const auto &[name, bytes] : c.files)
            EXPECT_EQ(readFile(folder.path() / windows::wideFromUtf8(name)), bytes) << name;
        EXPECT_EQ(send(SCI_GETZOOM), c.zoom);
        // Windows does not delete a read-only file, so the attribute is cleared before the folder
        // is removed at the end of the round.
        SetFileAttributesW(a.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// The problem list's gestures of every window (WindowCases.h), sent as the
// mouse and keyboard would.
TEST_F(Win32Window, ProblemListGesturesOfEveryWindow)
{
    ProblemList &list = window_->problemList();
    for (const test::ProblemClickCase &c : test::kProblemClickCases) {
        SCOPED_TRACE(c.name);
        send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>("l1\nl2\nl3\nl4\n"));
        list.showDiagnostics({{Severity::Error, 2, 1, "a", {}, ""}, {Severity::Error, 3, 2, "b", {}, ""}});
        // Makes the window lay out its parts again, so the list has its place and its rows can be
        // hit by a click.
        SendMessageW(handle(), WM_SIZE, 0, 0);
        settle();
        // Selecting a row by message does not notify the parent, so the caret cannot move before
        // the gesture does it. It is put at 0 next, to make any jump visible.
        SendMessageW(list.handle(), LB_SETCURSEL, static_cast<WPARAM>(c.selected), 0);
        send(SCI_GOTOPOS, 0);
        SetFocus(list.handle());
        if (c.gesture == test::ProblemClickCase::Click) {
            RECT row{};
            SendMessageW(list.handle(), LB_GETITEMRECT, static_cast<WPARAM>(c.row), reinterpret_cast<LPARAM>(&row));
            // The middle of the row, in the list's own coordinates, as mouse messages carry them.
            LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
            PostMessageW(list.handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(list.handle(), WM_LBUTTONUP, 0, at);
            settle();
        } else {
            key(c.gesture == test::ProblemClickCase::Enter ? VK_RETURN : VK_DOWN, false, list.handle());
        }
        EXPECT_EQ(send(SCI_LINEFROMPOSITION, static_cast<uintptr_t>(caret())), c.caretLine);
    }
}

TEST_F(Win32Window, ASecondEditorOpensOffsetFromTheFirst)
{
    // The second editor lives on the same thread beside the fixture's and is destroyed at the end
    // of the test, the window before its colouriser.
    CodeColorizer colorizer;
    MainWindow second(colorizer, "C:\\no such folder\\set.ini");
    ASSERT_TRUE(second.create());
    RECT first{}, next{};
    GetWindowRect(handle(), &first);
    GetWindowRect(second.handle(), &next);
    EXPECT_GT(next.left, first.left);
    EXPECT_GT(next.top, first.top);
}

// An editor that never got text leaves no recovery file; one whose text was
// all deleted neither.
TEST_F(Win32Window, AnEmptyEditorLeavesNoRecoveryFile)
{
    TestFolder data(L"lanque-data-empty");
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}});
    typeText("int x;");
    // Writes the first editor's recovery.cpp, so its removal at the end is a real change and not a
    // file that was never there.
    EXPECT_TRUE(keeper_->saveNow());
    CodeColorizer colorizer;
    MainWindow second(colorizer, "C:\\no such folder\\set.ini");
    ASSERT_TRUE(second.create());
    second.OnCreated();
    auto secondKeeper = RecoveryKeeper::attach(second, DataDir{data.ansi(), {}});
    PostMessageW(second.handle(), WM_CLOSE, 0, 0);
    settle();
    EXPECT_FALSE(IsWindow(second.handle()));
    // The first editor holds recovery.cpp, so the second one's text would go under this other
    // name.
    EXPECT_FALSE(fs::exists(data.path() / "recovery-2.cpp"));
    send(SCI_CLEARALL);
    EXPECT_EQ(dialogsOf([&] {
                  PostMessageW(edit(), WM_KEYDOWN, VK_ESCAPE, 1);
                  settle();
              }),
              kNoDialogs);
    EXPECT_FALSE(fs::exists(data.path() / "recovery.cpp"));
    secondKeeper.reset();
}

// g++ counts a GBK test.cpp in its bytes, a tab to the next multiple of 8:
// the mark and the jump still land just after `)`, where the `;` is missing.
TEST_F(Win32CompileAndRun, MarkAndJumpLandAfterTheBracketWithChineseAndATabBefore)
{
    TestFolder base(L"lanque-mark");
    useTemp(base.path());
    compileAndRun("#include <cstdio>\r\nint main()\r\n{\r\n\tprintf(\"你好,世界\\n\")\r\n\treturn 0;\r\n}\r\n");
    ASSERT_TRUE(window_->problemList().visible());
    std::vector<std::string> rows = window_->problemList().rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows[0].find("第4行"), std::string::npos) << rows[0];
    // The caret belongs after the bracket. In GBK bytes with the tab taken to 8 the `)` is column
    // 29, but it is byte 26 of the line in UTF-8, so the column cannot be used as it comes.
    auto afterBracket = static_cast<intptr_t>(documentUtf8().find(")\r\n\treturn") + 1);
    SendMessageW(window_->problemList().handle(), LB_SETCURSEL, 0, 0);
    SendMessageW(handle(), WM_VKEYTOITEM, MAKEWPARAM(VK_RETURN, 0),
                 reinterpret_cast<LPARAM>(window_->problemList().handle()));
    EXPECT_EQ(caret(), afterBracket);
    // An indicator has the value 0 where it is not drawn. The `)` is the byte before the caret's
    // place and the closing quote the one before that, so the mark covers the bracket alone.
    EXPECT_NE(send(SCI_INDICATORVALUEAT, ProblemMarks::kErrorIndicator, afterBracket - 1), 0) << "the `)` is underlined";
    EXPECT_EQ(send(SCI_INDICATORVALUEAT, ProblemMarks::kErrorIndicator, afterBracket - 2), 0) << "the string is not";
}

// 检查运行 (CheckRunCases.h) with the real cross-compiler: the check's trap
// ends the program; with gdb.exe on the search path (a stand-in giving a
// recorded stack at the case's line) the row is at that line, marked; without
// it the row says what the check found and that the line cannot be shown.
TEST_F(Win32CompileAndRun, CheckRunShowsTheFaultAtItsLineAndMarksIt)
{
    TestFolder base(L"lanque-check 张三");
    useTemp(base.path());
    std::wstring fakeGdb = L"Z:" + windows::wideFromUtf8(LANQUE_FAKE_GDB_DIR);
    std::replace(fakeGdb.begin(), fakeGdb.end(), L'/', L'\\');
    // The path with the compiler but without the debugger, kept for the second half of the test.
    std::wstring withoutGdb = variable(L"PATH");
    SetEnvironmentVariableW(L"PATH", (fakeGdb + L";" + withoutGdb).c_str());
    for (const test::CheckRunCase &c : test::kCheckRunCases) {
        SCOPED_TRACE(c.name);
        SetEnvironmentVariableW(L"LANQUE_FAKE_GDB_LINE", std::to_wstring(c.line).c_str());
        compileAndRun(c.source, MainWindow::kCheckRun);
        ASSERT_TRUE(window_->problemList().visible());
        std::vector<std::string> rows = window_->problemList().rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].starts_with("第" + std::to_string(c.line) + "行 运行错误：")) << rows[0];
        EXPECT_NE(rows[0].find(c.windowsMessage), std::string::npos) << rows[0];
        intptr_t start = send(SCI_POSITIONFROMLINE, static_cast<uintptr_t>(c.line - 1));
        intptr_t end = send(SCI_GETLINEENDPOSITION, static_cast<uintptr_t>(c.line - 1));
        // One marked position anywhere in the line is enough, since the case gives the line but no
        // column.
        bool marked = false;
        for (intptr_t at = start; at < end; ++at)
            marked = marked || send(SCI_INDICATORVALUEAT, ProblemMarks::kErrorIndicator, at) != 0;
        EXPECT_TRUE(marked) << "line " << c.line << " is marked";
    }
    // A null value removes the variable. The same first program then runs without a debugger, so
    // the difference in its row comes from that alone.
    SetEnvironmentVariableW(L"LANQUE_FAKE_GDB_LINE", nullptr);
    SetEnvironmentVariableW(L"PATH", withoutGdb.c_str());
    compileAndRun(test::kCheckRunCases.front().source, MainWindow::kCheckRun);
    std::vector<std::string> rows = window_->problemList().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].starts_with("运行错误：")) << rows[0];
    EXPECT_NE(rows[0].find("执行了非法指令"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("没有找到调试器 gdb，无法指出是哪一行"), std::string::npos) << rows[0];
}

// Without g++ cmd would say so in its own words, and the run console would
// point at a list that stays empty: the editor says to install it first.
TEST_F(Win32CompileAndRun, WithoutACompilerNothingRunsAndTheUserIsToldToInstallIt)
{
    TestFolder base(L"lanque-nogcc");
    useTemp(base.path());
    SetEnvironmentVariableW(L"PATH", savedPath_.c_str());
    window_->editBox().pasteText("int main() {}\r\n");
    std::wstring shown = messageBoxOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kCompileAndRun, 0); });
    EXPECT_NE(shown.find(L"关于 → 安装环境"), std::wstring::npos) << windows::ansiFromWide(shown);
    EXPECT_FALSE(window_->runLauncher().busy());
    ASSERT_TRUE(window_->problemList().visible());
    std::vector<std::string> rows = window_->problemList().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("安装环境"), std::string::npos) << rows[0];
    EXPECT_TRUE(fs::is_empty(base.path())) << "no source, script or console";
}

// Checking as you type (LiveCheckCases.h) with the stand-in g++.exe: the
// text goes to it on standard input in GBK, its rows come back to the
// editor's lines.
class Win32LiveCheck : public Win32CompileAndRun {
protected:
    // Runs the window until the condition holds and no check is due or
    // under way; false after the bound.
    bool waitUntil(const std::function<bool()> &done)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (std::chrono::steady_clock::now() < end) {
            settle(20);
            // The condition is asked only while the checker is idle, so marks left by an earlier
            // check are not taken for the result of the newest text.
            if (!window_->liveCheck().checker().busy() && done())
                return true;
        }
        return false;
    }
    std::vector<int> markedLines()
    {
        std::vector<int> lines;
        for (int line = 0; line < send(SCI_GETLINECOUNT); ++line)
            if (send(SCI_MARKERGET, line) & (1 << ProblemMarks::kErrorMarker))
                lines.push_back(line + 1);
        return lines;
    }
    // Gives an empty string when the list is hidden, even if it still holds rows, because then the
    // user does not see them.
    std::string firstRow()
    {
        std::vector<std::string> rows = window_->problemList().rows();
        return window_->problemList().visible() && !rows.empty() ? rows.front() : std::string();
    }
};

TEST_F(Win32LiveCheck, TypedMistakesAreMarkedAndClearedWithoutCompileAndRun)
{
    TestFolder base(L"lanque-live 张三");
    useTemp(base.path());
    window_->editBox().pasteText(test::kLiveCheckProgram);
    // The condition is true from the start, so this waits only for the checker to finish.
    ASSERT_TRUE(waitUntil([] { return true; })) << "the pasted program is checked";
    EXPECT_EQ(markedLines(), std::vector<int>{});
    // The steps build on one another: each edits the text that the last one left, so a step that
    // fails stops the test instead of misleading the next.
    for (const test::LiveCheckStep &step : test::kLiveCheckSteps) {
        size_t at = documentUtf8().find(step.after);
        ASSERT_NE(at, std::string::npos) << step.after;
        // The place is found by the text before it and not by a fixed number, so it stays right
        // after earlier steps have moved it.
        send(SCI_GOTOPOS, at + step.after.size());
        for (int i = 0; i < step.backspaces; ++i)
            key(VK_BACK);
        typeText(step.typed);
        ASSERT_TRUE(waitUntil([&] { return markedLines() == step.marked; })) << step.name << ": " << firstRow();
        // A step that mends the program has to take the list away too, and there is no row left to
        // compare.
        if (step.marked.empty()) {
            EXPECT_FALSE(window_->problemList().visible()) << step.name;
            continue;
        }
        std::string row = firstRow();
        EXPECT_EQ(row.rfind("第" + std::to_string(step.marked.front()) + "行", 0), 0u) << row;
        EXPECT_NE(row.find(step.message), std::string::npos) << step.name << ": " << row;
    }
    EXPECT_FALSE(window_->runLauncher().busy());
}

// An opened file is checked at once, before any key.
TEST_F(Win32LiveCheck, AnOpenedFileIsCheckedAtOnce)
{
    TestFolder base(L"lanque-live-open");
    useTemp(base.path());
    fs::path file = base.path() / "a.cpp";
    std::ofstream(file, std::ios::binary) << "int main()\r\n{\r\n    return y;\r\n}\r\n";
    ASSERT_TRUE(window_->openFile(file.string()));
    // No message has been handled since openFile() returned, so a check that waited for a timer
    // could not be running yet.
    EXPECT_TRUE(window_->liveCheck().checker().schedule().running()) << "started without waiting for a pause";
    ASSERT_TRUE(waitUntil([] { return true; }));
    EXPECT_EQ(markedLines(), std::vector<int>{3});
    EXPECT_NE(firstRow().find("「y」没有声明"), std::string::npos) << firstRow();
}

// Scintilla measures a tab in the default style's spaces: four of the
// editor font, as on Linux.
TEST_F(Win32Window, ATabIsFourSpacesOfTheEditorFont)
{
    window_->editBox().pasteText("\tx\r\n    x");
    settle();
    // Position 1 is just after the tab; on the second line the fourth position is just after the
    // four spaces. Both must be the same distance from the left.
    intptr_t afterTab = send(SCI_POINTXFROMPOSITION, 0, 1);
    intptr_t afterSpaces = send(SCI_POINTXFROMPOSITION, 0, send(SCI_POSITIONFROMLINE, 1) + 4);
    EXPECT_EQ(afterTab, afterSpaces);
}

// `lanque.exe FILE` ("打开方式", a double click): the file opens in place of
// the kept text of another file, which stays kept for later; a FILE not
// there yet is a new text that 保存 writes there.
TEST_F(Win32Window, AStartFileOpensAndLeavesAnotherFilesKeptTextAlone)
{
    TestFolder data(L"lanque-start 文件");
    std::ofstream(data.path() / "recovery.cpp", std::ios::binary) << "kept for later";
    fs::path file = data.path() / L"作业.cpp";
    std::ofstream(file, std::ios::binary) << "int \xD6\xD0;\r\n";
    std::string path = windows::ansiFromWide(file.wstring());
    // The third argument is the file named at the start; it takes the place of the kept text that
    // attach() would otherwise show.
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}}, path);
    EXPECT_EQ(documentUtf8(), "int 中;\r\n");
    EXPECT_EQ(window_->documentPath(), path);
    EXPECT_FALSE(window_->fileCommands().flow().modified());
    typeText("x");
    // Saving reports success but must not write over the other text, which the next line reads
    // back unchanged.
    EXPECT_TRUE(keeper_->saveNow());
    EXPECT_EQ(readFile(data.path() / "recovery.cpp"), "kept for later");
    close();

    open();
    std::string fresh = windows::ansiFromWide((data.path() / L"新的.cpp").wstring());
    // The named file does not exist, so the editor stays empty but already knows the path; saving
    // then needs no file dialog.
    keeper_ = RecoveryKeeper::attach(*window_, DataDir{data.ansi(), {}}, fresh);
    EXPECT_EQ(documentUtf8(), "");
    EXPECT_EQ(window_->documentPath(), fresh);
    typeText("int y;");
    EXPECT_EQ(dialogsOf([&] { SendMessageW(handle(), WM_COMMAND, MainWindow::kSave, 0); }), kNoDialogs);
    EXPECT_EQ(readFile(data.path() / L"新的.cpp"), "int y;");
    close();
}

} // namespace

namespace {

// Ctrl+Shift+A as the system sends it: the key down with both held.
void pressTidyKey(HWND target)
{
    // Only posts the key. Ctrl and Shift stay held until releaseTidyKey(), so the caller has to
    // run the message loop between the two calls.
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    PostMessageW(target, WM_KEYDOWN, 'A', 1);
    PostMessageW(target, WM_KEYUP, 'A', 0xC0000001);
}

// Has to follow pressTidyKey() once its message is handled; otherwise later keys in the test would
// arrive with Ctrl and Shift held.
void releaseTidyKey()
{
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

} // namespace

// 整理代码 runs the Linux window's cases; a build without the library says
// so and leaves the text.
TEST_F(Win32Window, TidyCodeIsOneUndoStepKeepingTheCaretOnItsLine)
{
#ifdef LANQUE_WITHOUT_ASTYLE
    typeText("int a=1;");
    std::wstring shown = messageBoxOf([&] {
        pressTidyKey(edit());
        settle();
    });
    releaseTidyKey();
    EXPECT_NE(shown.find(L"Artistic Style"), std::wstring::npos) << windows::ansiFromWide(shown);
    EXPECT_EQ(documentUtf8(), "int a=1;");
#else
    TestFolder folder(L"lanque-tidy");
    fs::path file = folder.path() / L"a.cpp";
    for (const test::TidyWindowCase &c : test::kTidyWindowCases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary) << c.file;
        ASSERT_TRUE(window_->openFile(windows::ansiFromWide(file.wstring())));
        std::string text = documentUtf8();
        // A case names either the text the caret stands after or the first and last text of a
        // selection. The positions are found in the text, so they are bytes of UTF-8.
        if (c.selectFrom.empty())
            send(SCI_GOTOPOS, text.find(c.caretAfter) + c.caretAfter.size());
        else
            send(SCI_SETSEL, text.find(c.selectFrom), text.find(c.selectTo) + c.selectTo.size());
        pressTidyKey(edit());
        settle();
        releaseTidyKey();
        EXPECT_EQ(documentUtf8(), c.expected);
        EXPECT_EQ(send(SCI_LINEFROMPOSITION, caret()), c.caretLine);
        EXPECT_TRUE(documentUtf8().substr(0, caret()).ends_with(c.caretAfterTidy));
        // Code that is already tidy must not count as changed, so the title gets its star only
        // when the expected text differs from the file.
        bool changed = c.expected != c.file;
        EXPECT_EQ(windowTitleOf(handle()), changed ? L"*a.cpp - 蓝鹊牌G++编辑器" : L"a.cpp - 蓝鹊牌G++编辑器");
        undo();
        EXPECT_EQ(documentUtf8(), c.file);
        // Opening the file left nothing to undo, so after one undo the history must be empty; a
        // tidy made of several steps would leave some here.
        EXPECT_EQ(send(SCI_CANUNDO), 0);
        EXPECT_EQ(windowTitleOf(handle()), L"a.cpp - 蓝鹊牌G++编辑器");
    }
#endif
}

namespace {

// 样例 in the Win32 window (SampleWindowCases.h): cases pasted into the
// panel, 运行样例 by its key with the stand-in compiler, the verdicts and
// differences read from the panel; a problem POSTed to the listener.
class Win32Samples : public Win32CompileAndRun {
protected:
    SamplePanel &panel() { return window_->samples().panel(); }
    void click(PanelAction action)
    {
        // BM_CLICK is sent and returns after the button's action has run. If that action opens a
        // modal dialog, another thread has to answer it first.
        SendMessageW(panel().button(action), BM_CLICK, 0, 0);
        settle();
    }
    void pasteCase(const std::string &utf8)
    {
        std::wstring text = windows::wideFromUtf8(utf8);
        ASSERT_TRUE(OpenClipboard(handle()));
        EmptyClipboard();
        // Room for the closing zero is included. Once SetClipboardData has taken the memory it
        // belongs to the system and is not freed here.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        click(PanelAction::Paste);
    }
    // Runs the window's loop until `done`, for at most a minute.
    bool settleUntil(const std::function<bool()> &done)
    {
        // Up to 1200 waits of 50 ms. The condition is asked once more on return, so a change
        // during the last wait still counts.
        for (int i = 0; i < 1200 && !done(); ++i)
            settle(50);
        return done();
    }
    std::string cell(HWND view, int row, int column) { return SamplePanel::cellText(view, row, column); }
};

TEST_F(Win32Samples, PastedCasesRunWithTheKeyAndThePanelShowsVerdictsAndDifferences)
{
    TestFolder base(L"lanque-samples 张三");
    useTemp(base.path());
    EXPECT_FALSE(panel().visible()) << "no cases, no panel";
    press("F6");
    ASSERT_TRUE(panel().visible()) << "运行样例 with no cases shows the panel to add them";
    EXPECT_EQ(panel().explanation(), SamplePanelModel::kNoCasesHint);
    RECT box{}, side{};
    GetWindowRect(edit(), &box);
    GetWindowRect(panel().handle(), &side);
    EXPECT_LE(box.right, side.left) << "the panel sits beside the edit box";
    for (const test::SampleWindowCase &c : test::kSampleWindowCases) {
        // A case goes in as two pastes, the input and then the expected output. The count below
        // shows that the two became one case and not two.
        pasteCase(c.input);
        pasteCase(c.expected);
    }
    ASSERT_EQ(ListView_GetItemCount(panel().caseList()), static_cast<int>(test::kSampleWindowCases.size()));
    window_->editBox().pasteText(test::kSampleProgram);
    // The run goes inside dialogsOf(), so a message box that should not come is closed and
    // reported instead of stopping the test.
    std::vector<std::string> dialogs = dialogsOf([this] {
        press("F6");
        EXPECT_TRUE(window_->samples().session().run().busy()) << "the run goes on in the background";
        // Pressed while the run is busy, this must do nothing: the verdicts are matched to the
        // cases by their place in the list.
        click(PanelAction::Remove);
        EXPECT_EQ(window_->samples().session().model().cases().cases.size(), test::kSampleWindowCases.size())
            << "cases stay put while they run";
        EXPECT_TRUE(settleUntil([this] { return !window_->samples().session().run().busy(); }));
    });
    EXPECT_EQ(dialogs, kNoDialogs);
    for (int i = 0; i < static_cast<int>(test::kSampleWindowCases.size()); ++i) {
        const test::SampleWindowCase &c = test::kSampleWindowCases[static_cast<size_t>(i)];
        SCOPED_TRACE(c.input);
        EXPECT_EQ(cell(panel().caseList(), i, 1), c.verdict);
        EXPECT_NE(cell(panel().caseList(), i, 2).find(" 毫秒"), std::string::npos);
        EXPECT_NE(cell(panel().caseList(), i, 3).find(" MB"), std::string::npos);
        // The time and memory columns have to be wider than their text; at the same width the list
        // view would cut it, since it keeps a margin in each cell.
        for (int column : {2, 3}) {
            std::wstring shown = windows::wideFromUtf8(cell(panel().caseList(), i, column));
            EXPECT_GT(ListView_GetColumnWidth(panel().caseList(), column),
                      ListView_GetStringWidth(panel().caseList(), shown.c_str()))
                << "shown whole: " << cell(panel().caseList(), i, column);
        }
        // Selecting the row fills the explanation and the comparison table, which are read for
        // this case next.
        ListView_SetItemState(panel().caseList(), i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        settle();
        // A Windows program's CR LF earns every pass the judge's note, so an
        // empty explanation is not asked for here.
        EXPECT_NE(panel().explanation().find(c.explanationHas), std::string::npos) << panel().explanation();
        HWND table = panel().comparison();
        ASSERT_EQ(ListView_GetItemCount(table), static_cast<int>(c.actualLines.size()));
        for (int row = 0; row < ListView_GetItemCount(table); ++row) {
            EXPECT_EQ(cell(table, row, 2), c.actualLines[static_cast<size_t>(row)]);
            bool marked = ListView_GetItemState(table, row, LVIS_SELECTED) != 0;
            // Compared for every row, so exactly the first difference is marked. A firstDifference
            // that is no row of the table means that nothing may be marked.
            EXPECT_EQ(marked, row == c.firstDifference) << "row " << row;
        }
    }
}

// Types the step into the edit dialog when the window's thread shows it,
// and presses 确定; false when no dialog came.
bool answerCaseDialog(DWORD thread, const test::CaseDialogStep &step)
{
    // A multi-line edit box breaks lines only at CR LF, so the LF of the test data is widened:
    // `1\n2` goes in as `1\r\n2`.
    auto boxText = [](const std::string &utf8) {
        std::wstring text;
        for (wchar_t c : windows::wideFromUtf8(utf8))
            text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
        return text;
    };
    // Looks every 25 ms for about 5 seconds, so a button that opens no dialog ends in false and
    // not in a thread that never returns.
    for (int i = 0; i < 200; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(25))) {
        HWND dialog = shownDialog(thread);
        if (!dialog)
            continue;
        SetDlgItemTextW(dialog, kCaseInputId, boxText(step.input).c_str());
        SetDlgItemTextW(dialog, kCaseExpectedId, boxText(step.expected).c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    }
    return false;
}

TEST_F(Win32Samples, TheEditDialogAddsAndEditsACase)
{
    press("F6");
    for (const test::CaseDialogStep &step : test::kCaseDialogSteps) {
        // The button is looked up by its label, so the test data does not need to know the order
        // of the buttons or their actions.
        auto button = std::find_if(kPanelButtons.begin(), kPanelButtons.end(),
                                   [&step](const PanelButton &b) { return b.text == step.button; });
        ASSERT_NE(button, kPanelButtons.end());
        DWORD thread = GetCurrentThreadId();
        bool answered = false;
        // Started before the click, because the click does not return until the dialog is
        // answered. `answered` is read only after the join, so the two threads do not touch it at
        // the same time.
        std::thread answer([&] { answered = answerCaseDialog(thread, step); });
        click(button->action);   // the dialog is modal: back once it is answered
        answer.join();
        EXPECT_TRUE(answered) << "no dialog for " << step.button;
    }
    const SampleSet &set = window_->samples().session().model().cases();
    // One step adds and another edits, so a single case must be left; an edit that added a case
    // instead would make two.
    ASSERT_EQ(set.cases.size(), 1u);
    EXPECT_EQ(std::make_pair(set.cases[0].input, set.cases[0].expected), test::kCaseAfterDialogs);
}

TEST_F(Win32Samples, AProblemFromTheBrowserIsOfferedAndOpensAsANewTextWithItsCases)
{
    typeText("int x;");
    // Port 0 lets the system pick a free one, so the test does not collide with a running editor;
    // the real number is asked for next.
    window_->samples().listenOn(0);
    int port = window_->samples().session().listeningPort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(test::sendToPort(port, test::httpPost(test::kPostedProblem)), "HTTP/1.1 200 OK");
    EXPECT_TRUE(settleUntil([this] { return IsWindowVisible(panel().offerLine()) != FALSE; }));
    // The posted problem must wait for the user: the text being typed stays until the offer is
    // taken.
    EXPECT_EQ(documentUtf8(), "int x;") << "offered, not opened";
    // The unsaved `int x;` brings up the question whether to save. The script has to be ready
    // first, since the click blocks until it is answered.
    DialogScript script({{test::DialogAnswer::Question, "不保存"}}, {});
    click(PanelAction::OpenOffer);   // the question is modal: back once it is answered
    EXPECT_TRUE(settleUntil([this] { return ListView_GetItemCount(panel().caseList()) == 2; }));
    EXPECT_EQ(script.finish(), kNoDialogs) << "asked about the unsaved text, as 打开 asks";
    EXPECT_FALSE(IsWindowVisible(panel().offerLine()));
    EXPECT_TRUE(panel().visible());
    EXPECT_EQ(documentUtf8(), "") << "a new text";
    const SampleSet &set = window_->samples().session().model().cases();
    // The sizes are compared with an ASSERT first, so the loop below cannot read past the end of
    // the expected cases.
    ASSERT_EQ(set.cases.size(), test::kPostedCases.size());
    for (size_t i = 0; i < set.cases.size(); ++i)
        EXPECT_EQ(std::make_pair(set.cases[i].input, set.cases[i].expected), test::kPostedCases[i]);
}

} // namespace
