#include "MainWindow.h"

#include "CodeColorizer.h"
#include "DataDir.h"
#include "DocumentFile.h"
#include "EditorFont.h"
#include "EditorTidier.h"
#include "HelpText.h"
#include "IndentSetting.h"
#include "SearchPath.h"
#include "TerminalSetting.h"
#include "WindowTitle.h"
#include "WindowsText.h"

#include <Scintilla.h>

#include <algorithm>
#include <commdlg.h>
#include <cstdio>

namespace lanque {

namespace {

constexpr wchar_t kClassName[] = L"lanqueMainWindow";
constexpr wchar_t kTitle[] = L"蓝鹊牌G++编辑器";
constexpr int kWidth = 555, kHeight = 381;
constexpr int kEditBoxId = 1, kProblemListId = 2, kNoticeId = 3;
constexpr UINT_PTR kLaunchTimer = 1;

bool registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

// Centred on the work area of the primary screen.
POINT centredOrigin()
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left + (area.right - area.left - kWidth) / 2, area.top + (area.bottom - area.top - kHeight) / 2};
}

} // namespace

MainWindow::MainWindow(CodeColorizer &colorizer, std::string settingsPath)
    : colorizer_(colorizer), settingsPath_(std::move(settingsPath)), problems_(editBox_)
{
}

MainWindow::~MainWindow()
{
    if (window_)
        DestroyWindow(window_);
}

// Resizable, with a close box but no minimise or maximise box.
bool MainWindow::create()
{
    if (!registerClass())
        return false;
    POINT origin = centredOrigin();
    window_ = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                              origin.x, origin.y, kWidth, kHeight, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    if (!window_)
        return false;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::windowProc));
    buildMenus();
    if (!buildChildren())
        return false;
    wireEditBox();
    wireCommands();
    layOut();
    return true;
}

void MainWindow::buildMenus()
{
    HMENU bar = CreateMenu();
    auto addMenu = [bar](const wchar_t *title, std::initializer_list<std::pair<int, const wchar_t *>> items) {
        HMENU menu = CreatePopupMenu();
        for (auto [id, text] : items)
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), text);
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), title);
    };
    addMenu(L"文件", {{kOpen, L"打开…"}, {kSave, L"保存"}, {kSaveAs, L"另存为…"}});
    addMenu(L"设置", {{kFont, L"字体"}, {kTidy, L"整理代码"}});
    addMenu(L"编译", {{kCompileAndRun, L"编译运行"}});
    addMenu(L"关于", {{kInstallToolchain, L"安装环境"}, {kHelp, L"帮助"}});
    SetMenu(window_, bar);
}

bool MainWindow::buildChildren()
{
    if (!editBox_.create(window_, kEditBoxId) || !problems_.create(window_, kProblemListId))
        return false;
    notice_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 0, 0, 0, 0,
                              window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNoticeId)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(notice_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return notice_ != nullptr;
}

// The edit box reports its changes and paints to the colouriser.
void MainWindow::wireEditBox()
{
    editBox_.textModified.push_back([this](int position, int type, int linesAdded, int length) {
        colorizer_.notifyModified(position, type, linesAdded, length);
    });
    editBox_.savePointChanged = [this] { updateTitle(); };
    // The bracket highlight reads the styles the colouring has just set.
    editBox_.updated = [this] {
        colorizer_.ColorAll();
        braces_.update();
    };
    editBox_.charAdded = [this](int ch) { indenter_.charAdded(ch); };
    editBox_.typing = [this](std::string_view utf8) { return indenter_.typing(utf8); };
}

void MainWindow::wireCommands()
{
    launcher_.setOnFailed([this](const std::string &message) { showProblem(message); });
    launcher_.setOnCompileEnded([this](const std::string &logPath) {
        problems_.showCompileLog(logPath);
        layOut();
    });
    installer_.setOnFailed([this](const std::string &message) { showProblem(message); });
}

void MainWindow::OnCreated()
{
    EditorFont font = EditorFont::read(settingsFiles(), colorizer_.codePage());
    ColorizerOptions options;
    options.fontFace = font.face;
    options.fontSize = font.size;
    colorizer_.Init(editBox_.link(), options);
    for (const std::string &warning : font.warnings)
        std::fprintf(stderr, "lanque: %s\n", warning.c_str());
    indenter_.Init(editBox_.link(), indentFromSettings(settingsFiles(), colorizer_.codePage()));
    braces_.Init(editBox_.link());
}

void MainWindow::TidyCode()
{
    std::string error = tidyEditor(editBox_.link(), formatOptionsFromSettings(settingsFiles(), colorizer_.codePage()));
    if (!error.empty())
        showProblem(error);
}

std::vector<std::string> MainWindow::settingsFiles() const
{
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
void MainWindow::CompileAndRun()
{
    if (launcher_.busy())
        return;
    refreshSearchPath();
    launcher_.start(colorizer_.GetAllText(), terminalFromSettings(settingsFiles()));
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
    ShowWindow(notice_, text.empty() ? SW_HIDE : SW_SHOWNA);
    layOut();
}

// The edit box takes what the problem list and the notice line leave.
void MainWindow::layOut()
{
    RECT client{};
    GetClientRect(window_, &client);
    int bottom = client.bottom;
    if (IsWindowVisible(notice_)) {
        int height = HIWORD(GetDialogBaseUnits()) + 6;
        bottom -= height;
        MoveWindow(notice_, 4, bottom, client.right - 4, height, TRUE);
    }
    if (problems_.visible()) {
        int height = std::min(problems_.preferredHeight(), bottom / 2);
        bottom -= height;
        MoveWindow(problems_.handle(), 0, bottom, client.right, height, TRUE);
    }
    MoveWindow(editBox_.handle(), 0, 0, client.right, bottom, TRUE);
}

bool MainWindow::handleKey(const MSG &message)
{
    bool ours = window_ && (message.hwnd == window_ || IsChild(window_, message.hwnd));
    if (!ours || message.message != WM_KEYDOWN)
        return false;
    bool ctrlShift = (GetKeyState(VK_CONTROL) & 0x8000) && (GetKeyState(VK_SHIFT) & 0x8000);
    if (message.wParam == VK_ESCAPE)
        PostMessageW(window_, WM_CLOSE, 0, 0);
    else if (message.wParam == 'A' && ctrlShift)
        PostMessageW(window_, WM_COMMAND, kTidy, 0);
    else
        return false;
    return true;
}

int MainWindow::run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (handleKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void MainWindow::close()
{
    if (closeGuard_ && !closeGuard_())
        return;
    DestroyWindow(window_);
}

void MainWindow::onCommand(int id, int code, HWND from)
{
    if (from == problems_.handle()) {
        problems_.command(code);
        return;
    }
    switch (id) {
    case kOpen: OpenFile(); break;
    case kSave: SaveFile(); break;
    case kSaveAs: SaveFileAs(); break;
    case kFont: ChooseEditorFont(); break;
    case kCompileAndRun: CompileAndRun(); break;
    case kInstallToolchain: InstallToolchain(); break;
    case kHelp: ShowHelp(); break;
    case kTidy: TidyCode(); break;
    default: break;
    }
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(window, message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT MainWindow::handle(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_SIZE:
        layOut();
        return 0;
    case WM_SETFOCUS:
        SetFocus(editBox_.handle());
        return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR *>(l)->hwndFrom == editBox_.handle())
            editBox_.notify(*reinterpret_cast<SCNotification *>(l));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
        return 0;
    case WM_VKEYTOITEM:
        return reinterpret_cast<HWND>(l) == problems_.handle() ? problems_.keyPressed(LOWORD(w)) : -1;
    case WM_TIMER:
        if (w == kLaunchTimer)
            pollLaunchers();
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_DESTROY:
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

namespace {

// The path the user chose in a file dialog (system code page); empty when
// the dialog was cancelled.
std::string askForPath(HWND owner, const std::string &current, bool saving)
{
    wchar_t file[MAX_PATH * 4] = {};
    std::wstring start = windows::wideFromAnsi(current);
    start.copy(file, MAX_PATH * 4 - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"C++ 源文件 (*.cpp;*.h)\0*.cpp;*.cc;*.cxx;*.h;*.hpp\0所有文件 (*.*)\0*.*\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH * 4;
    dialog.lpstrDefExt = L"cpp";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    bool chosen = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? windows::ansiFromWide(file) : std::string();
}

std::string_view documentText(const CodeStyleEdit &edit)
{
    auto length = static_cast<size_t>(edit.send(SCI_GETLENGTH));
    return {reinterpret_cast<const char *>(edit.send(SCI_GETCHARACTERPOINTER)), length};
}

int eolMode(LineEnd end)
{
    return end == LineEnd::CrLf ? SC_EOL_CRLF : end == LineEnd::Lf ? SC_EOL_LF : SC_EOL_CR;
}

} // namespace

void MainWindow::OpenFile()
{
    if (modified() &&
        MessageBoxW(window_, L"现在的文字还没有保存到文件，打开别的文件后它就不在编辑框里了。\n仍然打开吗？", kTitle,
                    MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDOK)
        return;
    std::string path = askForPath(window_, {}, false);
    if (!path.empty())
        openFile(path);
}

void MainWindow::SaveFile()
{
    if (path_.empty())
        SaveFileAs();
    else
        saveFile(path_);
}

void MainWindow::SaveFileAs()
{
    std::string path = askForPath(window_, path_, true);
    if (!path.empty())
        saveFile(path);
}

bool MainWindow::openFile(const std::string &path)
{
    OpenedFile file = DocumentFile::open(path, LineEnd::CrLf);
    if (!file.ok) {
        showProblem(file.error);
        return false;
    }
    colorizer_.LoadText(file.text);
    editBox_.send(SCI_SETEOLMODE, static_cast<uintptr_t>(eolMode(file.format.lineEnd)));
    path_ = path;
    format_ = file.format;
    markSaved();
    return true;
}

bool MainWindow::saveFile(const std::string &path)
{
    TextFormat format = format_;
    SavedFile saved = DocumentFile::save(path, documentText(editBox_), format);
    if (saved.outcome == SavedFile::Unencodable) {
        if (!askToSaveAsUtf8(saved.error))
            return false;
        format.encoding = TextFormat::kUtf8;
        format.bom = false;
        saved = DocumentFile::save(path, documentText(editBox_), format);
    }
    if (!saved.ok()) {
        showProblem(saved.error);   // also when the save as UTF-8 fails
        return false;
    }
    path_ = path;
    format_ = format;
    markSaved();
    return true;
}

bool MainWindow::askToSaveAsUtf8(const std::string &message)
{
    std::wstring text = windows::wideFromUtf8(message + "\n\n改用 UTF-8 保存这个文件吗？（UTF-8 能保存所有字符。）");
    return MessageBoxW(window_, text.c_str(), kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void MainWindow::setDocument(const std::string &path, const TextFormat &format, bool savedInFile)
{
    path_ = path;
    format_ = format;
    editBox_.send(SCI_SETEOLMODE, static_cast<uintptr_t>(eolMode(format.lineEnd)));
    markSaved();
    keptUnsaved_ = !savedInFile;
    updateTitle();
}

bool MainWindow::modified() const
{
    return keptUnsaved_ || editBox_.send(SCI_GETMODIFY) != 0;
}

void MainWindow::markSaved()
{
    editBox_.send(SCI_SETSAVEPOINT);
    keptUnsaved_ = false;
    updateTitle();
}

void MainWindow::updateTitle()
{
    if (window_)
        SetWindowTextW(window_, windows::wideFromUtf8(windowTitle(path_, modified())).c_str());
}

void MainWindow::ChooseEditorFont()
{
    EditorFont current = EditorFont::read(settingsFiles(), colorizer_.codePage());
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;   // every script, Chinese fonts too
    windows::wideFromAnsi(current.face).copy(font.lfFaceName, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    font.lfHeight = -MulDiv(current.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS;
    if (!ChooseFontW(&dialog))
        return;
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
