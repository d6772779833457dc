/*
 * Puts the help text together from fixed passages and one line for each row of kCommandHelp. A row
 * holds only a command's id and its explanation; commandLine looks up the menu, item text and key
 * through editorCommand, so those follow the command table. The passages on file locations,
 * installing the compiler and the guide are chosen at compile time by platform, and helpText joins
 * all parts under their headings.
 */
#include "HelpText.h"

#include "EditorCommands.h"
#include "WindowTitle.h"

namespace lanque {

namespace {

#ifdef _WIN32
// Both branches must define the same three names, since helpText uses them without a platform
// check. The passages carry no heading but end in a line break, so the single \n that helpText
// puts before the next heading leaves one blank line.
constexpr char kKeptWhere[] =
    "未保存的文字随时记在 %APPDATA%\\lanque\\recovery.cpp，下次启动时连同它所属的文件一起恢复。\n"
    "个人设置（字体）记在 %APPDATA%\\lanque\\set.ini。\n";
constexpr char kInstallHow[] =
    "“关于 → 安装环境”运行随编辑器附带的安装程序，装好 g++ 编译器。\n";
constexpr char kGuideWhere[] = "lanque.exe 旁边的 user-guide.txt。\n";
#else
constexpr char kKeptWhere[] =
    "未保存的文字随时记在 ~/.local/share/lanque/recovery.cpp，下次启动时连同它所属的文件一起恢复。\n"
    "个人设置（字体）记在 ~/.config/lanque/set.ini。\n";
constexpr char kInstallHow[] =
    "“关于 → 安装环境”在控制台里用系统的软件包管理器（apt-get、dnf、zypper 或 pacman）安装 g++，"
    "需要时会询问管理员密码。\n";
// Where the Debian package (cmake/Packaging.cmake) puts the guide.
constexpr char kGuideWhere[] =
    "用软件包安装时在 /usr/share/doc/lanque/user-guide.md；源代码里是 docs/user-guide.md。\n";
#endif

// What each command does, in menu order; the menu, the item and its key
// come from the command table, so a new command or key shows here too.
struct CommandHelp {
    CommandId id;
    const char *what;
};

// The order of the rows is the order shown. A command without a row here does not appear in the
// help, even if the command table has it.
const CommandHelp kCommandHelp[] = {
    {CommandId::Open, "打开一个 C++ 源文件。"},
    {CommandId::Save, "保存到当前文件；新文字第一次保存时询问保存位置，没写扩展名时加上 .cpp。"
                      "文件原来的编码（UTF-8 或 GBK）和换行方式保持不变。"},
    {CommandId::SaveAs, "保存到另一个文件（样例一起复制过去）。"},
    {CommandId::Font, "选择字体和字号，立即生效，下次启动时仍然有效。"},
    {CommandId::ZoomIn, "放大文字（Ctrl+滚轮也可以）。"},
    {CommandId::ZoomOut, "缩小文字。"},
    {CommandId::Tidy, "整理全文（有选中时只整理选中的行）的缩进和空格，字符串、注释和中文不变；Ctrl+Z 一步撤销。"},
    {CommandId::CompileAndRun, "保存文字，用 g++ 编译，再在控制台窗口里运行程序；错误和警告列在编辑框下方。"},
    {CommandId::CheckRun, "带运行时检查编译并运行：数组或 vector 下标越界、空指针、除以 0、整数溢出、"
                          "死循环等错误列在编辑框下方，指出是哪一行，能看到时还给出当时变量的值。"},
    {CommandId::RunSamples, "用右边“样例”面板里的每组输入运行程序，和期望输出比较：通过、答案错误、超时…；"
                            "答错时并排显示期望输出和实际输出，指出第一处不同。样例用“添加”“编辑”或“从剪贴板粘贴”加入。"},
    {CommandId::StartOrContinue, "开始调试：停在第一个断点（没有断点时停在 main 的第一行）；调试中继续运行到下一个断点。"
                                 "程序的输入输出在单独的调试控制台里；变量、监视和调用栈显示在调试面板里。"},
    {CommandId::StepOver, "执行一行，不进入函数。"},
    {CommandId::StepInto, "执行一行，进入调用的函数。"},
    {CommandId::StepOut, "运行到当前函数返回。"},
    {CommandId::RunToCursor, "运行到光标所在的行。"},
    {CommandId::StopDebugging, "结束调试。"},
    {CommandId::ToggleBreakpoint, "在光标所在行设置或取消断点（也可以点击行号左边）。"},
    {CommandId::InstallToolchain, "安装 g++ 编译器和 gdb 调试器。"},
    {CommandId::Help, "显示这段说明。"},
};

// "调试 → 单步跳过（F10）：…" for one command.
std::string commandLine(const CommandHelp &help)
{
    const EditorCommand &command = editorCommand(help.id);
    std::string line = std::string(command.menu) + " → " + std::string(command.text);
    // A command without a key gets no brackets, rather than an empty pair.
    if (!command.key.empty())
        line += "（" + std::string(command.key) + "）";
    return line + "：" + help.what + "\n";
}

std::string menusText()
{
    std::string text = "菜单\n";
    for (const CommandHelp &help : kCommandHelp)
        text += commandLine(help);
    return text;
}

// Unlike the command lines, this passage carries its own heading and spells out its keys, so a
// changed key such as F1 has to be changed here by hand.
constexpr char kKeys[] =
    "按键\n"
    "F1 帮助；Ctrl+Z 撤销，Ctrl+Y 重做；Ctrl+滚轮、Ctrl+= 和 Ctrl+- 放大缩小文字。\n"
    "编译运行、检查运行和调试时，错误列表里的一行可以点击或按 Enter，跳到出错的那一行。\n"
    "输入法打出的全角标点（“ ” ， ； （ ））自动变成英文标点。\n"
    "Esc 立即关闭编辑器，没保存的文字不会丢失。\n";

} // namespace

std::string helpText()
{
    return std::string(kEditorName) + " " + LANQUE_VERSION + "\n\n" + menusText() + "\n" + kKeys + "\n文字保存在哪里\n" +
           kKeptWhere + "\n安装编译器\n" + kInstallHow + "\n完整的使用说明\n" + kGuideWhere;
}

} // namespace lanque
