/*
 * Builds the compile and gdb command lines as data without running anything, and words the message
 * for a missing gdb.
 */
#include "DebugPlan.h"

namespace lanque {

DebugPlan makeDebugPlan(const std::string &sourcePath, const std::string &programPath, ScriptForm form)
{
    DebugPlan plan;
    plan.compile = makeCompileCommand(sourcePath, programPath, {"-g", "-O0"});
    // -nx keeps gdb from reading init files, whose settings could change the output the session
    // parses.
    plan.gdb.argv = {gdbProgram(form), "--interpreter=mi3", "-q", "-nx", programPath};
    plan.gdb.environment = {{"LC_ALL", "C"}, {"LANG", "C"}, {"LANGUAGE", "C"}};
    plan.ownConsole = form == ScriptForm::Windows;
    return plan;
}

std::string gdbProgram(ScriptForm form) { return form == ScriptForm::Windows ? "gdb.exe" : "gdb"; }

std::string missingGdbMessage(ScriptForm form)
{
    if (form == ScriptForm::Windows)
        return "没有找到调试器 gdb.exe，无法开始调试。请选择“关于 → 安装环境”，安装的 MinGW-w64 里带有 gdb.exe；"
               "装好后回到编辑器再选择“开始调试”。";
    return "没有找到调试器 gdb，无法开始调试。请在终端里运行：sudo apt install gdb，"
           "装好后回到编辑器再选择“开始调试”。";
}

} // namespace lanque
