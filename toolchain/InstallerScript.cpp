/*
 * Keeps a batch script as UTF-8 lines and joins them on request. In the script, gcc is set only
 * when g++ runs, so jumping to :already needs both g++ and gdb. Otherwise winget runs, and success
 * depends on finding g++.exe, which sets b; PowerShell then reads b from the environment, so it
 * must be set first. Every ending reaches :done and its pause.
 */
#include "InstallerScript.h"

#include "CodePage.h"

#include <vector>

namespace lanque {

namespace {

// %b% is the bin folder found after the install; PowerShell adds it to the
// user's Path once, keeping what is there.
const std::vector<std::string> kScriptLines = {
    "@echo off",
    "title 安装 g++ 编译器",
    // Runs them: a Wine `where` finds anything.
    "set \"gcc=\"",
    "g++ --version >nul 2>nul && set \"gcc=1\"",
    "if defined gcc gdb --version >nul 2>nul && goto already",
    "if defined gcc echo 这台电脑上已经有 g++，但没有调试器 gdb.exe：安装带有 gdb.exe 的 MinGW-w64 GCC。",
    "where winget >nul 2>nul || goto nowinget",
    "echo 正在用 winget 安装 MinGW-w64 GCC（带有调试器 gdb.exe），需要下载约 250 MB，请稍候……",
    std::string("winget install --id ") + kWingetCompilerPackage +
        " --exact --source winget --accept-package-agreements --accept-source-agreements",
    "set \"b=\"",
    std::string("for /d %%d in (\"%LOCALAPPDATA%\\Microsoft\\WinGet\\Packages\\") + kWingetCompilerPackage +
        "*\") do if exist \"%%~d\\mingw64\\bin\\g++.exe\" set \"b=%%~d\\mingw64\\bin\"",
    "if not defined b goto failed",
    "powershell -NoProfile -ExecutionPolicy Bypass -Command \"$b = $env:b; "
    "$p = [Environment]::GetEnvironmentVariable('Path', 'User'); if (-not $p) { $p = '' }; "
    "if (($p -split ';') -notcontains $b) { [Environment]::SetEnvironmentVariable('Path', "
    "(($p.TrimEnd(';') + ';' + $b).TrimStart(';')), 'User') }\"",
    "if errorlevel 1 goto failed",
    "echo.",
    "echo 安装成功！g++ 在 %b%",
    "if not exist \"%b%\\gdb.exe\" echo 注意：装好的编译器里没有调试器 gdb.exe，“调试”菜单暂时用不了。",
    "echo 回到编辑器，选择“编译 → 编译运行”即可，不用重新启动编辑器。",
    "goto done",
    ":already",
    "echo 这台电脑上已经有 g++ 和调试器 gdb 了，不用再安装。",
    "goto done",
    ":nowinget",
    "echo 这台电脑上没有 winget（“应用安装程序”），无法自动安装。",
    "echo 请先在 Microsoft Store 里安装或更新“应用安装程序”，然后再选择“关于 → 安装环境”；",
    "echo 或者从 https://winlibs.com 下载 MinGW-w64 GCC，解压后把其中的 mingw64\\bin 文件夹加入 Path。",
    "goto done",
    ":failed",
    "echo.",
    "echo 安装没有成功。请检查网络连接后再选择一次“关于 → 安装环境”，或者看看上面 winget 的提示。",
    ":done",
    "echo.",
    "pause",
};

} // namespace

// With an empty user Path the PowerShell line joins ';' and the folder, and TrimStart leaves just
// the folder; a Path of `C:\x;` becomes `C:\x;` plus the folder, without a doubled semicolon.
std::string windowsInstallerScript()
{
    std::string text;
    for (const std::string &line : kScriptLines)
        text += line + "\r\n";
    // Converted once, after joining: cmd does not read a batch file as UTF-8 unless its code page
    // is UTF-8, so the Chinese lines would come out garbled.
    return CodePage::system().fromUtf8(text);
}

} // namespace lanque
