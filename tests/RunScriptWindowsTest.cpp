// The Windows run script carried out by cmd: the end line it prints and the
// status file it writes, for a program that returns 3 and one that divides
// by zero (both built beforehand by the cross-compiler).
#include "CodePage.h"
#include "RunOutcome.h"
#include "RunPlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <windows.h>

namespace fs = std::filesystem;
using namespace lanque;

namespace {

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `cmd /d /c run.bat` in the folder; what it printed, in UTF-8.
std::string runScript(const fs::path &folder)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::wstring line = L"cmd.exe /d /c run.bat";
    PROCESS_INFORMATION process{};
    bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                  folder.wstring().c_str(), &startup, &process);
    CloseHandle(writeEnd);
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(readEnd);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    EXPECT_TRUE(started);
    return CodePage::system().toUtf8(text);
}

struct EndCase {
    const char *program;
    std::string endLine;   // how the end line starts
    std::string cause;     // the cause after the code
    ProgramEnd::Kind kind; // as the editor reads the status file
    bool checked = false;  // 检查运行's script, the program's standard error its report
};

TEST(RunScriptWindows, TellsHowTheProgramEndedAndWritesTheStatus)
{
    const EndCase cases[] = {
        // Windows's abort() ends a program with 3 too, so 3 is read as it.
        {LANQUE_RETURNS_THREE, "程序出错结束，用时 ", "：程序自己中止了", ProgramEnd::Kind::Crashed},
        {LANQUE_DIVIDES_BY_ZERO, "程序出错结束，用时 ", "：整数除以 0", ProgramEnd::Kind::Crashed},
        // A checked run tells them apart: abort writes why into the report first.
        {LANQUE_RETURNS_THREE, "程序已结束，用时 ", "", ProgramEnd::Kind::NonZeroReturn, true},
        // A checked run's crash points to its row, with or without a report.
        {LANQUE_DIVIDES_BY_ZERO, "程序出错结束，用时 ", "：检查运行发现了错误，详见编辑器下方的错误列表",
         ProgramEnd::Kind::Crashed, true},
    };
    fs::path folder = fs::temp_directory_path() / ("lanque-end " + std::to_string(GetCurrentProcessId()));
    for (const EndCase &c : cases) {
        fs::create_directories(folder);
        RunPlan plan = makeRunPlan(folder.string() + "\\", ScriptForm::Windows, {c.checked, 10});
        std::ofstream(plan.runScriptPath, std::ios::binary) << plan.runScript;
        fs::copy_file(std::string("Z:") + c.program, plan.programPath);
        std::string shown = runScript(folder);
        size_t end = shown.find(c.endLine);
        ASSERT_NE(end, std::string::npos) << c.program << ":\n" << shown;
        std::string endLine = shown.substr(end, shown.find_first_of("\r\n", end) - end);
        std::optional<RunEnd> run =
            readRunEnd(plan.statusPath, ScriptForm::Windows, c.checked ? plan.reportPath : std::string());
        ASSERT_TRUE(run) << "no status file read: " << readFile(plan.statusPath);
        EXPECT_EQ(run->end.kind, c.kind) << c.program;
        EXPECT_NE(endLine.find(" 秒（含等待输入的时间），返回值 " + std::to_string(run->end.code)), std::string::npos) << endLine;
        EXPECT_NE(endLine.find(c.cause), std::string::npos) << endLine;
        EXPECT_GE(run->milliseconds, 0);
        fs::remove_all(folder);
    }
}

} // namespace
