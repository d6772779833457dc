#pragma once

// Behaviours every editor window has, as data: the Qt window's test and the
// Win32 window's test (under Wine) both run these tables against the real
// window, each with its own way of pressing keys and answering dialogs.

#include <string>
#include <utility>
#include <vector>

namespace lanque::test {

// The menus as shown: each menu's title, then its items, an item's key
// after a tab.
inline const std::vector<std::pair<std::string, std::vector<std::string>>> kShownMenus = {
    {"文件", {"打开…\tCtrl+O", "保存\tCtrl+S", "另存为…\tCtrl+Shift+S"}},
    {"设置", {"字体", "放大\tCtrl+=", "缩小\tCtrl+-", "整理代码\tCtrl+Shift+A"}},
    {"编译", {"编译运行", "检查运行\tCtrl+F9", "运行样例\tF6"}},
    {"调试", {"开始调试 / 继续\tF5", "单步跳过\tF10", "单步进入\tF11", "跳出\tShift+F11", "运行到光标处\tCtrl+F10",
             "停止调试\tShift+F5", "切换断点\tF9"}},
    {"关于", {"安装环境", "帮助\tF1"}},
};

// One dialog a key is expected to bring up, and how the test answers it.
struct DialogAnswer {
    enum Kind { Question, OpenFile, SaveFile, Message };

    Kind kind;
    // Question: the text of the button to press. OpenFile, SaveFile: the
    // file's name in the test's folder (without ".cpp" it gets one);
    // "" cancels. Message: unused (it is closed).
    std::string reply;
    // SaveFile: the dialog must start in the user's documents folder.
    bool inDocuments = false;
};

// A key pressed in the edit box of a window holding a.cpp ("a\n") with "x"
// typed before its text, or with `newText` a new text "x中" typed; the folder
// also holds b.cpp ("b\n"). The dialogs must come in this order, and no
// other.
struct KeyCase {
    std::string name;
    std::string key;                 // as the command table writes it
    bool newText = false;            // the window holds a new text "x", no file
    bool readOnly = false;           // a.cpp cannot be written
    std::vector<DialogAnswer> dialogs;
    std::string text;                // the edit box's text afterwards
    // Files of the folder afterwards, with their bytes.
    std::vector<std::pair<std::string, std::string>> files;
    int zoom = 0;
};

inline const std::vector<KeyCase> kKeyCases = {
    {"Ctrl+S saves the file", "Ctrl+S", false, false, {}, "xa\n", {{"a.cpp", "xa\n"}}},
    {"Ctrl+S on a new text asks where, from the documents folder, and saves UTF-8 with .cpp",
     "Ctrl+S", true, false, {{DialogAnswer::SaveFile, "新程序", true}}, "x中",
     {{"新程序.cpp", "x中"}}},
    {"Ctrl+S whose save fails says so and keeps text and file", "Ctrl+S", false, true,
     {{DialogAnswer::Message, ""}}, "xa\n", {{"a.cpp", "a\n"}}},
    {"Ctrl+Shift+S saves elsewhere", "Ctrl+Shift+S", false, false, {{DialogAnswer::SaveFile, "c.cpp"}}, "xa\n",
     {{"c.cpp", "xa\n"}, {"a.cpp", "a\n"}}},
    {"Ctrl+Shift+S cancelled writes nothing", "Ctrl+Shift+S", false, false, {{DialogAnswer::SaveFile, ""}}, "xa\n",
     {{"a.cpp", "a\n"}}},
    {"Ctrl+O over unsaved text: 保存 saves, then opens", "Ctrl+O", false, false,
     {{DialogAnswer::Question, "保存"}, {DialogAnswer::OpenFile, "b.cpp"}}, "b\n", {{"a.cpp", "xa\n"}}},
    {"Ctrl+O over unsaved text: 不保存 discards it", "Ctrl+O", false, false,
     {{DialogAnswer::Question, "不保存"}, {DialogAnswer::OpenFile, "b.cpp"}}, "b\n", {{"a.cpp", "a\n"}}},
    {"Ctrl+O over unsaved text: 取消 keeps everything", "Ctrl+O", false, false,
     {{DialogAnswer::Question, "取消"}}, "xa\n", {{"a.cpp", "a\n"}}},
    {"Ctrl+O over unsaved text: 保存 that fails keeps the text", "Ctrl+O", false, true,
     {{DialogAnswer::Question, "保存"}, {DialogAnswer::Message, ""}}, "xa\n", {{"a.cpp", "a\n"}}},
    {"Ctrl+O over a new text: 保存 cancelled keeps the text", "Ctrl+O", true, false,
     {{DialogAnswer::Question, "保存"}, {DialogAnswer::SaveFile, ""}}, "x中", {}},
    {"Ctrl+= zooms in", "Ctrl+=", false, false, {}, "xa\n", {{"a.cpp", "a\n"}}, 1},
    {"Ctrl+- zooms out", "Ctrl+-", false, false, {}, "xa\n", {{"a.cpp", "a\n"}}, -1},
};

// The problem list showing two rows, for lines 2 and 3 of "l1\nl2\nl3\nl4\n"
// (0-based lines 1 and 2), the caret on line 0 and row `selected` selected
// (-1: none). A gesture on a row; the caret's line afterwards (0: it stayed).
struct ProblemClickCase {
    enum Gesture { Click, Enter, ArrowDown };

    std::string name;
    int selected;
    Gesture gesture;
    int row;             // the row clicked (Click)
    int caretLine;       // 0-based
};

inline const std::vector<ProblemClickCase> kProblemClickCases = {
    {"a single click jumps", -1, ProblemClickCase::Click, 1, 2},
    {"a click on the selected row jumps", 0, ProblemClickCase::Click, 0, 1},
    {"Enter on the selected row jumps", 1, ProblemClickCase::Enter, 1, 2},
    {"an arrow key only moves the selection", 0, ProblemClickCase::ArrowDown, 0, 0},
};

// A debugging session every window runs on kDebugProgram: a breakpoint
// set by a click in the debugger's margin beside kDebugBreakpoint, then
// each key in turn; after each, where the arrow is, the stop's reason, and
// the 变量 panel's "sum" and the last element of "v" (the Qt test drives the
// real gdb, the Win32 test a recording of it).
inline const char *const kDebugProgram =
    "#include <vector>\n"                   // 1
    "int main() {\n"                        // 2
    "    int sum = 0;\n"                    // 3
    "    std::vector<int> v = {4, 5, 6};\n" // 4
    "\n"                                    // 5
    "    for (int i = 0; i < 3; ++i)\n"     // 6
    "        sum += v[i];\n"                // 7
    "    return sum;\n"                     // 8
    "}\n";
inline constexpr int kDebugBreakpoint = 7;

// How a closed container row shows the test program's vector v.
inline const std::string kDebugVectorShown = "vector（3 个元素）";

struct DebugStep {
    std::string key;        // as the command table writes it
    int line;               // the arrow's line (from 1)
    std::string reason;     // a part of the notice
    std::string sum;        // the value of sum, and whether it is marked changed
    bool sumChanged;
    std::string lastOfV;    // v's third element
};

inline const std::vector<DebugStep> kDebugSteps = {
    {"F5", 7, "停在断点：第 7 行", "0", false, "6"},
    {"F10", 6, "单步：第 6 行", "4", true, "6"},
};

// Breakpoints kept with the text, in every window. a.cpp holds
// kMarkedFile: F9 on each of kMarkedLines, then 保存; after opening b.cpp
// no line is marked, after opening a.cpp again those are; once a.cpp is
// changed elsewhere, none. A new text, F9 on line kMarkedNewLine, the
// window closed and a new one started: the kept text comes back with that
// line marked.
inline constexpr char kMarkedFile[] = "int a;\nint b;\nint c;\n";
inline const std::vector<int> kMarkedLines = {2, 3};
inline constexpr char kMarkedNewText[] = "int x;\nint y;\n";
inline constexpr int kMarkedNewLine = 2;

// A text of kManyLines lines, in every window: the line-number margin is
// wide enough for its last number, whole; back to a few lines it narrows.
inline constexpr int kManyLines = 4938;

// Undo after the kept text comes back, in every window: a.cpp holds
// kUndoFile; kUndoKeptTyping is typed at its end and the window closed; in
// the next window, back on a.cpp with those changes, kUndoTyped is typed at
// the end. Each Ctrl+Z then takes back one typed line, last first, and the
// next one the kept changes: kUndoSteps is the text after each.
inline constexpr char kUndoFile[] = "int a;\n";
inline constexpr char kUndoKeptTyping[] = "int b;\n";
inline constexpr char kUndoTyped[] = "x1;\nx2;\nx3;\n";
inline const std::vector<std::string> kUndoSteps = {
    "int a;\nint b;\nx1;\nx2;\n", "int a;\nint b;\nx1;\n", "int a;\nint b;\n", "int a;\n"};

} // namespace lanque::test
