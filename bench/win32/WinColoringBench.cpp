// Colouring speed of the Windows window, in one run (under Wine: bench/windows.sh):
//   win_paste_ratio_10k / _100k          set text, colour all, paint: ours over
//                                        Lexilla's C++ lexer
//   win_keystroke_ratio_1k/10k/100k      a letter typed into the middle line and
//                                        taken out with Backspace, each keystroke from
//                                        its key messages to its repaint: ours over a
//                                        plain Scintilla control with that lexer
// The milliseconds behind each ratio go to standard error.
// Times are the process's CPU time (GetProcessTimes), so the other work of a
// shared machine does not count in them; ratios compare runs of the same process.
// That clock steps in ticks (10 ms under Wine), longer than a keystroke or a
// small paste, so each reading spans a batch of them (see kBatchMs).
// Limitation: under Wine, the Wine server and the X server do part of the
// painting in processes of their own, whose time is not counted.
#include "BraceHighlighter.h"
#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DocumentGenerator.h"
#include "Turns.h"

#include <windows.h>

#include <ILexer.h>
#include <Lexilla.h>
#include <SciLexer.h>
#include <Scintilla.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using namespace lanque;

namespace {

// Milliseconds of CPU time (user and kernel) the process has spent.
double processCpuMs()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;   // 100 ns ticks
}

class CpuTimer {
public:
    double ms() const { return processCpuMs() - start_; }

private:
    double start_ = processCpuMs();
};

// Handles what is waiting in the thread's queue, as a message loop would.
void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Paints what is invalid in the window now, then what that painting posted.
void paint(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    pumpMessages();
}

intptr_t send(HWND box, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0)
{
    return SendMessageW(box, message, wParam, lParam);
}

// The text area of each box. The two boxes are shown one above the other,
// so neither hides part of the other while both are open.
constexpr int kWidth = 800, kHeight = 480;
constexpr int kOursTop = 0, kLexerTop = 500;

// A shown, borderless top-level window holding one edit box. It hands the
// edit box's WM_NOTIFY to the CodeStyleEdit in its user data, if any, as
// the Win32 MainWindow does.
LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto *edit = reinterpret_cast<CodeStyleEdit *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && edit && reinterpret_cast<NMHDR *>(l)->hwndFrom == edit->handle()) {
        edit->notify(*reinterpret_cast<SCNotification *>(l));
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

HWND createHost(int top)
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = hostProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"lanqueBenchHost";
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        return nullptr;
    HWND host = CreateWindowExW(0, L"lanqueBenchHost", L"", WS_POPUP, 0, top, kWidth, kHeight, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(host, SW_SHOWNOACTIVATE);
    return host;
}

// Ends the run when a window cannot be made: no figure would mean anything.
void require(bool made, const char *what)
{
    if (made)
        return;
    std::fprintf(stderr, "lanque_win_bench: cannot create %s\n", what);
    std::exit(1);
}

// The first line from the middle on that holds the same statement in
// every document, so documents of each size are typed into alike.
int typingLine(HWND box)
{
    const std::string statement = bench::kTypingStatement;
    int lines = static_cast<int>(send(box, SCI_GETLINECOUNT));
    for (int line = lines / 2; line < lines; ++line) {
        std::string text(static_cast<size_t>(send(box, SCI_LINELENGTH, line)), '\0');
        send(box, SCI_GETLINE, line, reinterpret_cast<intptr_t>(text.data()));
        if (text.starts_with(statement))
            return line;
    }
    return lines / 2;
}

// Sends one key as the keyboard would: its key-down, its character if it
// has one, its key-up.
void pressKey(HWND box, WPARAM key, wchar_t character)
{
    send(box, WM_KEYDOWN, key, 1);
    if (character)
        send(box, WM_CHAR, character, 1);
    send(box, WM_KEYUP, key, 0xC0000001);
}

// How long a batch of keystrokes runs: long against the clock's tick, which
// puts at most one tick's error in it.
constexpr double kBatchMs = 300;

// Keystrokes into the typing line, each from its key messages to the end of
// its repaint, until the batch has run kBatchMs: a letter, then a Backspace
// that takes it out again, so the line stays as it was. The CPU
// milliseconds per keystroke.
// Limitation: half the keystrokes are Backspaces, where the Linux bench
// types letters alone.
double keyToRepaintMs(HWND box)
{
    send(box, SCI_GOTOPOS, static_cast<uintptr_t>(send(box, SCI_POSITIONFROMLINE, typingLine(box)) + 4));
    paint(box);
    CpuTimer timer;
    int keys = 0;
    double ms = 0;
    do {
        pressKey(box, 'X', L'x');
        paint(box);
        pressKey(box, VK_BACK, 0);
        paint(box);
        keys += 2;
    } while ((ms = timer.ms()) < kBatchMs);
    return ms / keys;
}

// Our edit box wired to a colouriser as the Win32 MainWindow wires it.
class OurBox {
public:
    OurBox()
    {
        host_ = createHost(kOursTop);
        require(host_ && edit_.create(host_, 1), "our edit box");
        MoveWindow(edit_.handle(), 0, 0, kWidth, kHeight, FALSE);
        SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&edit_));
        edit_.textModified.push_back([this](int p, int t, int l, int n) {
            colorizer_.notifyModified(p, t, l, n);
            braces_.notifyModified(p, t, l, n);
        });
        edit_.updated = [this] {
            colorizer_.ColorAll();
            braces_.update();
        };
        ColorizerOptions options;
        options.fontSize = 15;
        colorizer_.Init(edit_.link(), options);
        braces_.Init(edit_.link());
        paint(host_);
    }
    ~OurBox() { DestroyWindow(host_); }
    OurBox(const OurBox &) = delete;
    OurBox &operator=(const OurBox &) = delete;

    double pasteMs(const std::string &text)
    {
        CpuTimer timer;
        edit_.send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
        paint(host_);
        return timer.ms();
    }
    // Whether the last line with text carries a style: the paste was coloured to the end.
    bool colouredToTheEnd() const
    {
        intptr_t length = edit_.send(SCI_GETLENGTH);
        return edit_.send(SCI_GETSTYLEAT, static_cast<uintptr_t>(length - 3)) != 0;
    }
    double keyToRepaintMs() { return ::keyToRepaintMs(edit_.handle()); }

private:
    HWND host_ = nullptr;   // destroyed first, while the members its notifications reach still live
    CodeStyleEdit edit_;
    CodeColorizer colorizer_;
    BraceHighlighter braces_;
};

// C++'s keywords, for the lexer's first word list.
constexpr const char *kCppKeywords =
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t "
    "char32_t class compl concept const consteval constexpr constinit const_cast continue co_await "
    "co_return co_yield decltype default delete do double dynamic_cast else enum explicit export "
    "extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq "
    "nullptr operator or or_eq private protected public register reinterpret_cast requires return "
    "short signed sizeof static static_assert static_cast struct switch template this thread_local "
    "throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while "
    "xor xor_eq";

// The lexer's styles in our box's font and size, with a colour for each
// kind of word it tells apart.
void setUpLexerStyles(HWND box)
{
    send(box, SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<intptr_t>("宋体"));
    send(box, SCI_STYLESETSIZE, STYLE_DEFAULT, 15);
    send(box, SCI_STYLECLEARALL);
    const std::pair<int, int> colours[] = {
        {SCE_C_COMMENT, 0x008000},  {SCE_C_COMMENTLINE, 0x008000}, {SCE_C_COMMENTDOC, 0x808080},
        {SCE_C_NUMBER, 0x008080},   {SCE_C_WORD, 0x800000},        {SCE_C_STRING, 0x800080},
        {SCE_C_CHARACTER, 0x800080}, {SCE_C_PREPROCESSOR, 0x004080}, {SCE_C_OPERATOR, 0x000080},
    };
    for (auto [style, colour] : colours)
        send(box, SCI_STYLESETFORE, static_cast<uintptr_t>(style), colour);
}

// A plain Scintilla control with Lexilla's C++ lexer, holding a text.
// Assumes Scintilla's window class is registered (an OurBox registers it).
class LexerBox {
public:
    explicit LexerBox(const std::string &text)
    {
        host_ = createHost(kLexerTop);
        box_ = host_ ? CreateWindowExW(0, L"Scintilla", L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, host_,
                                       nullptr, GetModuleHandleW(nullptr), nullptr)
                     : nullptr;
        require(box_ != nullptr, "the lexer's edit box");
        send(box_, SCI_SETCODEPAGE, SC_CP_UTF8);
        send(box_, SCI_SETILEXER, 0, reinterpret_cast<intptr_t>(CreateLexer("cpp")));
        send(box_, SCI_SETKEYWORDS, 0, reinterpret_cast<intptr_t>(kCppKeywords));
        setUpLexerStyles(box_);
        paint(host_);
        if (!text.empty())
            pasteMs(text);
    }
    ~LexerBox() { DestroyWindow(host_); }
    LexerBox(const LexerBox &) = delete;
    LexerBox &operator=(const LexerBox &) = delete;

    double pasteMs(const std::string &text)
    {
        CpuTimer timer;
        send(box_, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
        send(box_, SCI_COLOURISE, 0, -1);
        paint(host_);
        return timer.ms();
    }
    double keyToRepaintMs() { return ::keyToRepaintMs(box_); }

private:
    HWND host_ = nullptr;
    HWND box_ = nullptr;
};

double lexerPasteMs(const std::string &text)
{
    return LexerBox(std::string()).pasteMs(text);
}

double ourPasteMs(const std::string &text)
{
    OurBox box;
    double ms = box.pasteMs(text);
    if (!box.colouredToTheEnd())
        std::fprintf(stderr, "  warning: the paste was not coloured to its end\n");
    return ms;
}

// The mean of `repeats` pastes, each into a box of its own, as one reading:
// the pastes are timed one by one (the boxes' making is not counted) and
// summed, so a tick's error in one is evened out by the others.
double meanPasteMs(double (*paste)(const std::string &), const std::string &text, int repeats)
{
    double total = 0;
    for (int i = 0; i < repeats; ++i)
        total += paste(text);
    return total / repeats;
}

// Batches of keystrokes taking turns in our box and the lexer's, both holding the text.
double keystrokeRatio(const std::string &text, int runs)
{
    OurBox ours;
    ours.pasteMs(text);
    LexerBox lexer(text);
    bench::TurnMedians ms =
        bench::mediansInTurns(runs, [&] { return ours.keyToRepaintMs(); }, [&] { return lexer.keyToRepaintMs(); });
    std::fprintf(stderr, "  keystroke in %zu bytes: ours %.3f ms, lexer %.3f ms\n", text.size(), ms.ours, ms.theirs);
    return ms.ratio();
}

// The first run of each, unmeasured, takes the memory a paste of that size
// needs from the system, which later runs reuse.
double pasteRatio(const std::string &text, int runs, int repeats)
{
    ourPasteMs(text);
    lexerPasteMs(text);
    bench::TurnMedians ms = bench::mediansInTurns(runs, [&] { return meanPasteMs(ourPasteMs, text, repeats); },
                                                  [&] { return meanPasteMs(lexerPasteMs, text, repeats); });
    std::fprintf(stderr, "  paste %zu bytes: ours %.1f ms, lexer %.1f ms\n", text.size(), ms.ours, ms.theirs);
    return ms.ratio();
}

} // namespace

int main()
{
    // CodeStyleEdit registers Scintilla's window class on its first create
    // (and fails if another did first), so our box comes first.
    OurBox().pasteMs("int main() {}\r\n");
    const std::string doc1k = bench::generateCppDocument(1000);
    const std::string doc10k = bench::generateCppDocument(10000);
    const std::string doc100k = bench::generateCppDocument(100000);
    std::printf("win_paste_ratio_10k %.3f\n", pasteRatio(doc10k, 7, 15));
    std::printf("win_paste_ratio_100k %.3f\n", pasteRatio(doc100k, 3, 4));
    std::printf("win_keystroke_ratio_1k %.3f\n", keystrokeRatio(doc1k, 11));
    std::printf("win_keystroke_ratio_10k %.3f\n", keystrokeRatio(doc10k, 11));
    std::printf("win_keystroke_ratio_100k %.3f\n", keystrokeRatio(doc100k, 11));
    return 0;
}
