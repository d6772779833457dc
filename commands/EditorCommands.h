#pragma once

#include <string_view>
#include <vector>

namespace lanque {

// The editor's commands. A new command is a value here, a row in
// editorCommands() and a handler in each window.
enum class CommandId {
    Open, Save, SaveAs,
    Font, ZoomIn, ZoomOut, Tidy,
    CompileAndRun, CheckRun, RunSamples,
    StartOrContinue, StepOver, StepInto, StepOut, RunToCursor, StopDebugging, ToggleBreakpoint,
    InstallToolchain, Help,
};

// One command as the menus show it. Texts are UTF-8.
struct EditorCommand {
    CommandId id;
    std::string_view menu;   // the menu it is in: 文件, 设置, 编译, 关于, ...
    std::string_view text;   // its item in that menu
    std::string_view key;    // its key as KeyChord reads it ("Ctrl+Shift+S"); empty: none
};

// Every command in menu order; the menus come in the order of their first
// command.
const std::vector<EditorCommand> &editorCommands();
// The menu titles in order.
std::vector<std::string_view> commandMenus();
// The row of a command; every CommandId has one.
const EditorCommand &editorCommand(CommandId id);

} // namespace lanque
