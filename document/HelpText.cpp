#include "HelpText.h"

#include "WindowTitle.h"

namespace lanque {

namespace {

#ifdef _WIN32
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

constexpr char kMenus[] =
    "菜单\n"
    "文件 → 打开…（Ctrl+O）：打开一个 C++ 源文件。\n"
    "文件 → 保存（Ctrl+S）：保存到当前文件；新文字第一次保存时询问保存位置，没写扩展名时加上 .cpp。"
    "文件原来的编码（UTF-8 或 GBK）和换行方式保持不变。\n"
    "文件 → 另存为…（Ctrl+Shift+S）：保存到另一个文件。\n"
    "设置 → 字体：选择字体和字号，立即生效，下次启动时仍然有效。\n"
    "设置 → 整理代码（Ctrl+Shift+A）：整理全文（有选中时只整理选中的行）的缩进和空格，"
    "字符串、注释和中文不变；Ctrl+Z 一步撤销。\n"
    "编译 → 编译运行：保存文字，用 g++ 编译，再在控制台窗口里运行程序；错误和警告列在编辑框下方。\n"
    "编译 → 检查运行（Ctrl+F9）：带检查运行程序，下标越界、除以 0 等运行错误列在编辑框下方。\n"
    "编译 → 运行样例（F6）：用每个样例的输入运行程序，和期望输出比较，结果在样例面板里。\n"
    "调试 → 开始调试 / 继续（F5）、单步跳过（F10）、单步进入（F11）、跳出（Shift+F11）、"
    "运行到光标处（Ctrl+F10）、停止调试（Shift+F5）、切换断点（F9）：用 gdb 一行一行运行程序，查看变量。\n"
    "关于 → 安装环境：安装 g++ 编译器。\n"
    "关于 → 帮助：显示这段说明。\n";

constexpr char kKeys[] =
    "按键\n"
    "Ctrl+Z 撤销，Ctrl+Y 重做；Ctrl+滚轮、Ctrl+= 和 Ctrl+- 放大缩小文字。\n"
    "输入法打出的全角标点（“ ” ， ； （ ））自动变成英文标点。\n"
    "Esc 立即关闭编辑器，没保存的文字不会丢失。\n";

} // namespace

std::string helpText()
{
    return std::string(kEditorName) + " " + LANQUE_VERSION + "\n\n" + kMenus + "\n" + kKeys + "\n文字保存在哪里\n" +
           kKeptWhere + "\n安装编译器\n" + kInstallHow + "\n完整的使用说明\n" + kGuideWhere;
}

} // namespace lanque
