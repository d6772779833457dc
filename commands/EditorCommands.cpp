/*
 * Holds the one table of editor commands, from which the menu titles and single-command lookups
 * are derived. Row order is what the user sees, so moving a row can also move its menu.
 */
#include "EditorCommands.h"

#include <algorithm>

namespace lanque {

const std::vector<EditorCommand> &editorCommands()
{
    // Built once and kept for the whole run, so references to rows stay valid; the texts are views
    // of string literals.
    static const std::vector<EditorCommand> commands = {
        {CommandId::Open, "文件", "打开…", "Ctrl+O"},
        {CommandId::Save, "文件", "保存", "Ctrl+S"},
        {CommandId::SaveAs, "文件", "另存为…", "Ctrl+Shift+S"},
        {CommandId::Font, "设置", "字体", ""},
        {CommandId::ZoomIn, "设置", "放大", "Ctrl+="},
        {CommandId::ZoomOut, "设置", "缩小", "Ctrl+-"},
        {CommandId::Tidy, "设置", "整理代码", "Ctrl+Shift+A"},
        {CommandId::CompileAndRun, "编译", "编译运行", ""},
        {CommandId::CheckRun, "编译", "检查运行", "Ctrl+F9"},
        {CommandId::RunSamples, "编译", "运行样例", "F6"},
        {CommandId::StartOrContinue, "调试", "开始调试 / 继续", "F5"},
        {CommandId::StepOver, "调试", "单步跳过", "F10"},
        {CommandId::StepInto, "调试", "单步进入", "F11"},
        {CommandId::StepOut, "调试", "跳出", "Shift+F11"},
        {CommandId::RunToCursor, "调试", "运行到光标处", "Ctrl+F10"},
        {CommandId::StopDebugging, "调试", "停止调试", "Shift+F5"},
        {CommandId::ToggleBreakpoint, "调试", "切换断点", "F9"},
        {CommandId::InstallToolchain, "关于", "安装环境", ""},
        {CommandId::Help, "关于", "帮助", "F1"},
    };
    return commands;
}

std::vector<std::string_view> commandMenus()
{
    std::vector<std::string_view> menus;
    // A menu is added at its first row only: 设置 has four rows but appears once.
    for (const EditorCommand &command : editorCommands()) {
        if (std::find(menus.begin(), menus.end(), command.menu) == menus.end())
            menus.push_back(command.menu);
    }
    return menus;
}

const EditorCommand &editorCommand(CommandId id)
{
    const std::vector<EditorCommand> &commands = editorCommands();
    // The result is dereferenced without a check against end(), so a CommandId must have its row
    // before it is looked up.
    return *std::find_if(commands.begin(), commands.end(),
                         [id](const EditorCommand &command) { return command.id == id; });
}

} // namespace lanque
