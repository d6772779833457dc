#include "EditorCommands.h"

#include <algorithm>

namespace lanque {

const std::vector<EditorCommand> &editorCommands()
{
    static const std::vector<EditorCommand> commands = {
        {CommandId::Open, "文件", "打开…", "Ctrl+O"},
        {CommandId::Save, "文件", "保存", "Ctrl+S"},
        {CommandId::SaveAs, "文件", "另存为…", "Ctrl+Shift+S"},
        {CommandId::Font, "设置", "字体", ""},
        {CommandId::ZoomIn, "设置", "放大", "Ctrl+="},
        {CommandId::ZoomOut, "设置", "缩小", "Ctrl+-"},
        {CommandId::Tidy, "设置", "整理代码", "Ctrl+Shift+A"},
        {CommandId::CompileAndRun, "编译", "编译运行", ""},
        {CommandId::RunSamples, "编译", "运行样例", "F6"},
        {CommandId::InstallToolchain, "关于", "安装环境", ""},
        {CommandId::Help, "关于", "帮助", ""},
    };
    return commands;
}

std::vector<std::string_view> commandMenus()
{
    std::vector<std::string_view> menus;
    for (const EditorCommand &command : editorCommands()) {
        if (std::find(menus.begin(), menus.end(), command.menu) == menus.end())
            menus.push_back(command.menu);
    }
    return menus;
}

const EditorCommand &editorCommand(CommandId id)
{
    const std::vector<EditorCommand> &commands = editorCommands();
    return *std::find_if(commands.begin(), commands.end(),
                         [id](const EditorCommand &command) { return command.id == id; });
}

} // namespace lanque
