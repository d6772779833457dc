/*
 * Builds the editor's main window and joins its parts: edit box, problem list, notice line, sample
 * panel, debugger, run launcher and installer. create() makes the window and children first, then
 * the command objects that use them, then the handlers; OnCreated() afterwards applies the
 * settings to the edit box and its helpers. Text changes and paint updates go from the edit box to
 * the helpers, while compile results come back through the launcher's callbacks into the problem
 * list. Whatever changes the space a part needs ends in layOut().
 */
#include "MainWindow.h"

#include "CheckSetting.h"
#include "CodeColorizer.h"
#include "DataDir.h"
#include "DebugCommands.h"
#include "DocumentFile.h"
#include "DpiScale.h"
#include "EditorFont.h"
#include "EditorTidier.h"
#include "HelpText.h"
#include "IndentSetting.h"
#include "LiveCheckSetting.h"
#include "SearchPath.h"
#include "TerminalSetting.h"
#include "WindowSize.h"
#include "WindowsText.h"

#include <Scintilla.h>

#include <algorithm>
#include <commdlg.h>
#include <cstdio>

namespace lanque {

namespace {

constexpr wchar_t kClassName[] = L"lanqueMainWindow";
constexpr wchar_t kTitle[] = L"蓝鹊牌G++编辑器";
// The outer size at 96 DPI for when no size is kept; startFrame scales it.
constexpr int kWidth = 555, kHeight = 381;
constexpr int kEditBoxId = 1, kProblemListId = 2, kNoticeId = 3, kSamplePanelId = 4;
constexpr int kNoticeHeight = 22;   // pixels at 96 DPI

bool registerClass()
{
    // The static runs the registration once and keeps its result, so a failure is remembered too
    // and not tried again.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));   // lanque.rc's, if linked in
        windowClass.hIcon = windowClass.hIcon ? windowClass.hIcon : LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

// At the scaling of the primary screen: centred on its work area; below and
// right of an editor already open (back at the work area's top left once
// that would leave it), so the new one does not hide it. Right and bottom
// hold the size: the one the user last left the window at, if kept.
RECT startFrame(const WindowSize &kept)
{
    // The whole screen stands in as the area should the work area query fail.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    int width = dpi::scaled(kept.kept() ? kept.width : kWidth, dpi::of(nullptr));
    int height = dpi::scaled(kept.kept() ? kept.height : kHeight, dpi::of(nullptr));
    // On a work area of 1920 by 1040 at 96 DPI with no kept size, left is (1920 - 555) / 2 = 682
    // and top is (1040 - 381) / 2 = 329.
    RECT frame{area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2,
               width, height};
    RECT other{};
    // This has to run before the new window is created, or the search could find that window
    // itself.
    HWND open = FindWindowW(kClassName, nullptr);
    if (!open || !GetWindowRect(open, &other))
        return frame;
    // One caption and one frame height, so the title bar of the editor underneath stays in view.
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    frame.left = other.left + step;
    frame.top = other.top + step;
    if (frame.left + width > area.right || frame.top + height > area.bottom)
        frame.left = area.left, frame.top = area.top;
    return frame;
}

} // namespace

MainWindow::MainWindow(CodeColorizer &colorizer, std::string settingsPath)
    : colorizer_(colorizer), settingsPath_(std::move(settingsPath)), problems_(editBox_),
      liveCheck_(editBox_, colorizer_, problems_, [this] { layOut(); })
{
}

MainWindow::~MainWindow()
{
    if (window_)
        DestroyWindow(window_);
    // The table and the font are released after the window, whose controls still use the font
    // until then.
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
    if (uiFont_)
        DeleteObject(uiFont_);
}

// Resizable, with a close box but no minimise or maximise box.
bool MainWindow::create()
{
    if (!registerClass())
        return false;
    RECT frame = startFrame(WindowSize::read(settingsFiles(), colorizer_.codePage()));   // right and bottom: the size
    window_ = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                              frame.left, frame.top, frame.right, frame.bottom, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        return false;
    // The object's pointer goes in before the class's DefWindowProcW is replaced, so windowProc
    // can find it.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::windowProc));
    SetMenu(window_, CommandMenus::buildMenuBar());
    accelerators_ = CommandMenus::buildAccelerators();
    if (!buildChildren())
        return false;
    // SampleCommands below takes a reference to *files_, so the file commands are made first.
    files_ = std::make_unique<FileCommands>(window_, editBox_, colorizer_);
    debug_ = std::make_unique<DebugCommands>(*this, colorizer_);
    if (!debug_->create())
        return false;
    samples_ = std::make_unique<SampleCommands>(*files_, colorizer_, problems_, SampleCommands::WindowParts{
        window_, [this] { layOut(); }, [this](const std::string &m) { showProblem(m); }, [this] { return settingsFiles(); }});
    if (!samples_->create(kSamplePanelId))
        return false;
    handlers_ = commandHandlers();
    // The order matters: wireEditBox() assigns the updated handler outright, and attach() then
    // wraps whatever is there. The other way round, the live check would lose its updates.
    // FileCommands has set the save point handler by now for the same reason.
    wireEditBox();
    liveCheck_.attach(window_);
    wireCommands();
    layOut();
    return true;
}

bool MainWindow::buildChildren()
{
    if (!editBox_.create(window_, kEditBoxId) || !problems_.create(window_, kProblemListId))
        return false;
    // Made without WS_VISIBLE, so the line takes no room in layOut() until showNotice() has a text
    // for it.
    notice_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 0, 0, 0, 0,
                              window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNoticeId)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(notice_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return notice_ != nullptr;
}

// The edit box reports its changes and paints to the colouriser.
void MainWindow::wireEditBox()
{
    // textModified is a list of handlers, so adding one leaves the others in place; updated,
    // charAdded and typing hold a single handler each.
    editBox_.textModified.push_back([this](int position, int type, int linesAdded, int length) {
        colorizer_.notifyModified(position, type, linesAdded, length);
        braces_.notifyModified(position, type, linesAdded, length);
        firstColumn_.notifyModified(type);
    });
    // The bracket highlight reads the styles the colouring has just set.
    editBox_.updated = [this] {
        colorizer_.ColorAll();
        braces_.update();
        firstColumn_.update();
    };
    editBox_.charAdded = [this](int ch) { indenter_.charAdded(ch); };
    editBox_.typing = [this](std::string_view utf8) { return indenter_.typing(utf8); };
}

void MainWindow::wireCommands()
{
    launcher_.setOnFailed([this](const std::string &message) { showProblem(message); });
    // A compile can end with rows to show or none, which changes the room the problem list needs,
    // so each of these callbacks lays the window out again.
    launcher_.setOnCompileEnded([this](const std::string &logPath) {
        problems_.showCompileLog(logPath);
        layOut();
    });
    launcher_.setOnProblems([this](const std::vector<Diagnostic> &rows) {
        problems_.showDiagnostics(rows);
        layOut();
    });
    launcher_.setOnProgramEnded([this](const std::string &logPath, bool analysing) {
        problems_.showCompileLog(logPath, analysing);
        layOut();
    });
    installer_.setOnFailed([this](const std::string &message) { showProblem(message); });
}

// Needs create() to have succeeded. ChooseEditorFont() calls it again, so each step here must bear
// being repeated on an edit box already in use.
void MainWindow::OnCreated()
{
    EditorFont font = EditorFont::read(settingsFiles(), colorizer_.codePage());
    ColorizerOptions options;
    options.fontFace = font.face;
    options.fontSize = font.size;
    options.dpi = static_cast<int>(dpi::of(window_));
    colorizer_.Init(editBox_.link(), options);
    // Problems with the font setting go to standard error and do not stop the start.
    for (const std::string &warning : font.warnings)
        std::fprintf(stderr, "lanque: %s\n", warning.c_str());
    indenter_.Init(editBox_.link(), indentFromSettings(settingsFiles(), colorizer_.codePage()));
    braces_.Init(editBox_.link());
    firstColumn_.Init(editBox_.link());
    liveCheck_.checker().setEnabled(liveCheckFromSettings(settingsFiles()));
    debug_->attach(files_->flow().marks());
    applyDpi();
}

// The problem list and the notice line in the system's message font at the
// window's DPI (Scintilla scales its own fonts).
void MainWindow::applyDpi()
{
    // The controls get the new font before the old one is deleted, since a control does not own
    // its font and would otherwise draw with a deleted one. On the first call uiFont_ is null and
    // there is nothing to delete.
    HFONT font = dpi::messageFont(dpi::of(window_));
    SendMessageW(notice_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(problems_.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    samples_->panel().setFont(font);
    if (uiFont_)
        DeleteObject(uiFont_);
    uiFont_ = font;
    layOut();
}

void MainWindow::TidyCode()
{
    // An empty string means success; anything else is the message to show.
    std::string error = tidyEditor(editBox_.link(), formatOptionsFromSettings(settingsFiles(), colorizer_.codePage()));
    if (!error.empty())
        showProblem(error);
}

std::vector<std::string> MainWindow::settingsFiles() const
{
    // The program's own settings come first and the user's second. Saving, as in keepSize() and
    // ChooseEditorFont(), goes to the user's file.
    return {settingsPath_, userSettingsFile()};
}

void MainWindow::show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(editBox_.handle());
}

// The compiler may have been installed since the editor started: PATH is
// brought up to date first.
void MainWindow::CompileAndRun(bool checked)
{
    // One run at a time: a second command while one is going is ignored.
    if (launcher_.busy())
        return;
    refreshSearchPath();
    liveCheck_.checker().compiled();
    RunChecks checks{checked, checkSecondsFromSettings(settingsFiles(), colorizer_.codePage())};
    launcher_.start(colorizer_.GetAllText(), terminalFromSettings(settingsFiles()), checks);
    // start() may have ended at once, for example by failing, and then there is nothing to poll.
    // InstallToolchain() uses the same timer id, so a second SetTimer restarts that timer instead
    // of adding another.
    if (launcher_.busy())
        SetTimer(window_, kLaunchTimer, RunLauncher::kPollMs, nullptr);
}

void MainWindow::InstallToolchain()
{
    installer_.start(terminalFromSettings(settingsFiles()));
    if (installer_.watching())
        SetTimer(window_, kLaunchTimer, RunLauncher::kPollMs, nullptr);
}

// Moves a run on and waits for ended installers; stops once neither waits.
void MainWindow::pollLaunchers()
{
    launcher_.poll();
    installer_.poll();
    // The timer serves both, so it goes on until the run and the installers are all done.
    if (window_ && !launcher_.busy() && !installer_.watching())
        KillTimer(window_, kLaunchTimer);
}

void MainWindow::showProblem(const std::string &message)
{
    MessageBoxW(window_, windows::wideFromUtf8(message).c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

void MainWindow::showNotice(const std::string &text)
{
    SetWindowTextW(notice_, windows::wideFromUtf8(text).c_str());
    // An empty text hides the line and gives its room back to the edit box. SW_SHOWNA shows it
    // without activating it.
    ShowWindow(notice_, text.empty() ? SW_HIDE : SW_SHOWNA);
    layOut();
}

// The edit box takes what the 样例 panel, the problem list and the notice
// line leave.
void MainWindow::layOut()
{
    RECT client{};
    GetClientRect(window_, &client);
    // samples_ is null until create() has made it, hence the first test. The panel gets at most
    // half the width, and client.right shrinks so that everything below is laid out to its left.
    if (samples_ && samples_->panel().visible()) {
        int width = std::min(samples_->panel().preferredWidth(), static_cast<int>(client.right / 2));
        client.right -= width;
        MoveWindow(samples_->panel().handle(), client.right, 0, width, client.bottom, TRUE);
    }
    // bottom moves up as each part takes its strip. With a client height of 600 at 144 DPI, the
    // notice takes 33 and leaves 567; a problem list that would like 400 gets half of that, 283,
    // and the edit box keeps 284.
    int bottom = client.bottom;
    if (IsWindowVisible(notice_)) {
        int height = dpi::scaled(kNoticeHeight, dpi::of(window_));
        bottom -= height;
        MoveWindow(notice_, 4, bottom, client.right - 4, height, TRUE);
    }
    if (problems_.visible()) {
        int height = std::min(problems_.preferredHeight(), bottom / 2);
        bottom -= height;
        MoveWindow(problems_.handle(), 0, bottom, client.right, height, TRUE);
    }
    MoveWindow(editBox_.handle(), 0, 0, client.right, bottom, TRUE);
    firstColumn_.showFirstColumn();
}

// The size the user left the window at, in pixels at 96 DPI, is the next
// start's; a move that kept the size writes nothing.
void MainWindow::keepSize()
{
    RECT frame{};
    if (!GetWindowRect(window_, &frame))
        return;
    int scale = dpi::of(window_);
    // The inverse of the scaling in startFrame: a width of 833 at 144 DPI is kept as 555, which
    // scales back to 833 at that DPI.
    WindowSize size{(frame.right - frame.left) * 96 / scale, (frame.bottom - frame.top) * 96 / scale};
    WindowSize before = WindowSize::read(settingsFiles(), colorizer_.codePage());
    // Compared in 96 DPI units against what the settings hold, so an unchanged size does not touch
    // the user's file.
    if (size.width == before.width && size.height == before.height)
        return;
    FileWrite kept = WindowSize::save(userSettingsFile(), size.width, size.height, colorizer_.codePage());
    // Losing the size is minor, so it goes to standard error and no message box interrupts the
    // user.
    if (!kept.ok())
        std::fprintf(stderr, "lanque: cannot keep the window's size: %s\n", kept.detail.c_str());
}

void MainWindow::ChooseEditorFont()
{
    EditorFont current = EditorFont::read(settingsFiles(), colorizer_.codePage());
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;   // every script, Chinese fonts too
    // The struct is zeroed and one character is held back, so a long name is cut but still ends in
    // a zero.
    windows::wideFromAnsi(current.face).copy(font.lfFaceName, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    // A negative height means the height of the characters without the internal leading, as point
    // sizes are measured: 10 points at 96 DPI give -13.
    font.lfHeight = -MulDiv(current.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS;
    // Also false when the user cancels; the settings then stay as they are.
    if (!ChooseFontW(&dialog))
        return;
    // iPointSize counts tenths of a point, so 120 is saved as 12 and 105 as 10.
    FileWrite written = EditorFont::save(userSettingsFile(), windows::ansiFromWide(font.lfFaceName),
                                         dialog.iPointSize / 10);
    if (!written.ok())
        showProblem("字体没能保存到 " + CodePage::system().toUtf8(userSettingsFile()) + "：" +
                    CodePage::system().toUtf8(written.detail));
    OnCreated();   // the edit box takes the font the settings now name
}

void MainWindow::ShowHelp()
{
    MessageBoxW(window_, windows::wideFromUtf8(helpText()).c_str(), L"帮助", MB_OK | MB_ICONINFORMATION);
}

} // namespace lanque
