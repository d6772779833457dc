#include "RunPlan.h"

#include "CodePage.h"
#include "CheckOptions.h"
#include "CompileCommand.h"
#include "EndLineScript.h"

namespace lanque {

namespace {

std::string joinLines(const std::vector<std::string> &lines, const char *end, bool endAfterLast)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (endAfterLast || i + 1 < lines.size())
            text += end;
    }
    return text;
}

constexpr const char *kNotBuilt = "编译没有成功，请看编辑器下方的错误列表";

// A text the scripts print, in the system's code page.
std::string say(const char *utf8)
{
    return CodePage::system().fromUtf8(utf8);
}

// A word of letters, digits and `_+./-` needs no quotes in either language.
bool isPlainWord(const std::string &word)
{
    return !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                   "0123456789_+./-") == std::string::npos;
}

std::string quoted(const std::string &word, std::string (*quote)(const std::string &))
{
    return isPlainWord(word) ? word : quote(word);
}

std::string commandLine(const CompileCommand &command, std::string (*quote)(const std::string &))
{
    std::string line;
    for (const std::string &word : command.argv)
        line += (line.empty() ? "" : " ") + quoted(word, quote);
    return line;
}

void setPaths(RunPlan &plan, const char *program, const char *compileScript, const char *runScript)
{
    plan.logPath = plan.directory + "test.log";
    plan.statusPath = plan.directory + "test.status";
    plan.reportPath = plan.directory + "test.report";
    plan.inputPath = plan.directory + "test.input";
    plan.valuesPath = plan.directory + "test.values";
    plan.sourcePath = plan.directory + "test.cpp";
    plan.programPath = plan.directory + program;
    plan.compileScriptPath = plan.directory + compileScript;
    plan.runScriptPath = plan.directory + runScript;
}

CompileCommand compileFor(const RunPlan &plan, ScriptForm form)
{
    return plan.checked ? makeCheckedCompileCommand(plan.sourcePath, plan.programPath, form)
                        : makeCompileCommand(plan.sourcePath, plan.programPath);
}

// Compiles into the log, then shows it (plain, as g++ wrote it).
std::string windowsCompileScript(const RunPlan &plan, const std::string &title)
{
    CompileCommand compile = compileFor(plan, ScriptForm::Windows);
    std::vector<std::string> lines{"@echo off", title, "cd /d " + quoteForBatch(plan.directory), "cd c: "};
    for (const auto &[name, value] : compile.environment)
        lines.push_back("set " + quoteForBatch(name + "=" + value));
    std::string log = quoteForBatch(plan.logPath);
    lines.insert(lines.end(), {commandLine(compile, quoteForBatch) + " < nul > " + log + " 2>&1", "type " + log,
                               "ping 127.0.0.1 -n 5 > nul"});
    return joinLines(lines, "\r\n", false);
}

std::string windowsRunScript(const RunPlan &plan, const std::string &title)
{
    std::string program = quoteForBatch(plan.programPath);
    std::vector<std::string> lines{"@echo off", title, "if not exist " + program + " goto nobuild"};
    std::string report = plan.checked ? quoteForBatch(plan.reportPath) : std::string();
    std::string run = plan.checked ? program + " 2> " + report : program;
    for (const std::string &line : windowsRunAndTell(run, quoteForBatch(plan.statusPath), CodePage::system(), report))
        lines.push_back(line);
    lines.insert(lines.end(), {"goto done", ":nobuild", "echo " + say(kNotBuilt), ":done", "ping 127.0.0.1 -n 10 > nul"});
    return joinLines(lines, "\r\n", true);
}

void fillWindows(RunPlan &plan)
{
    setPaths(plan, "test.exe", "test.bat", "run.bat");
    std::string title = std::string("title ") + kConsoleTitle;
    plan.compileScript = windowsCompileScript(plan, title);
    plan.runScript = windowsRunScript(plan, title);
    // Started in the folder by name: cmd's command line has no escape for
    // a % in the folder's path.
    plan.compileCommand = {"test.bat"};
    plan.runCommand = {"run.bat"};
}

// Holds the script's g++ to its processor time and memory.
// Limitation: a limit of processor time, not of waiting (sh has no other);
// the console shows a g++ that waits, and closing it ends g++.
std::string limitLine(const CompileCommand &compile)
{
    return "ulimit -t " + std::to_string(compile.timeLimitSeconds) + "; ulimit -v " +
           std::to_string(compile.memoryLimitBytes / 1024);
}

std::string posixCompileScript(const RunPlan &plan, const std::string &title)
{
    CompileCommand compile = compileFor(plan, ScriptForm::Posix);
    std::string environment;
    for (const auto &[name, value] : compile.environment)
        environment += name + "=" + quoted(value, quoteForSh) + " ";
    std::string log = quoteForSh(plan.logPath);
    return joinLines({"#!/bin/sh", title, "cd " + quoteForSh(plan.directory), limitLine(compile),
                      environment + commandLine(compile, quoteForSh) + " < /dev/null > " + log + " 2>&1", "cat " + log,
                      "sleep 4"},
                     "\n", true);
}

// A checked run's set-up: the CPU limit, the checks' variables, and tee
// copying the standard input into the input file on its way to the program
// through a FIFO (started in the background, so the script waits for the
// program alone). The program line itself.
std::string posixCheckedStart(const RunPlan &plan, int cpuSeconds, std::vector<std::string> &lines)
{
    std::string fifo = quoteForSh(plan.directory + "test.fifo");
    // SIGXCPU at the limit (SIGKILL only a second later): the status tells it.
    lines.push_back("ulimit -S -t " + std::to_string(cpuSeconds) + "; ulimit -H -t " + std::to_string(cpuSeconds + 1));
    for (const auto &[name, value] : checkEnvironment(ScriptForm::Posix))
        lines.push_back(name + "=" + quoteForSh(value) + "; export " + name);
    lines.insert(lines.end(), {"rm -f " + fifo, "mkfifo " + fifo, "exec 3<&0",
                               "tee " + quoteForSh(plan.inputPath) + " <&3 > " + fifo + " 3<&- &", "tee=$!"});
    return quoteForSh(plan.programPath) + " < " + fifo + " 2> " + quoteForSh(plan.reportPath) + " 3<&-";
}

std::string posixRunScript(const RunPlan &plan, const std::string &title, int cpuSeconds)
{
    std::string program = quoteForSh(plan.programPath);
    std::vector<std::string> lines{"#!/bin/sh", title, "if [ -f " + program + " ]; then"};
    std::string run = plan.checked ? posixCheckedStart(plan, cpuSeconds, lines) : program;
    std::string report = plan.checked ? quoteForSh(plan.reportPath) : std::string();
    for (const std::string &line : posixRunAndTell(run, quoteForSh(plan.statusPath), CodePage::system(), report))
        lines.push_back(line);
    if (plan.checked)
        lines.push_back("kill $tee 2>/dev/null");
    lines.insert(lines.end(), {"else", "echo '" + say(kNotBuilt) + "'", "fi", "sleep 9"});
    return joinLines(lines, "\n", true);
}

void fillPosix(RunPlan &plan, int cpuSeconds)
{
    setPaths(plan, "test", "test.sh", "run.sh");
    std::string title = std::string("[ -t 1 ] && printf '\\033]0;%s\\007' ") + quoteForSh(kConsoleTitle);
    plan.compileScript = posixCompileScript(plan, title);
    plan.runScript = posixRunScript(plan, title, cpuSeconds);
    plan.compileCommand = {"/bin/sh", plan.compileScriptPath};
    plan.runCommand = {"/bin/sh", plan.runScriptPath};
}

} // namespace

RunPlan makeRunPlan(const std::string &directory, ScriptForm form, const RunChecks &checks)
{
    RunPlan plan;
    plan.directory = directory;
    plan.checked = checks.on;
    if (form == ScriptForm::Windows)
        fillWindows(plan);
    else
        fillPosix(plan, checks.cpuSeconds);
    return plan;
}

std::string quoteForSh(const std::string &word)
{
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Inside double quotes cmd takes every sign literally but %, which starts a
// variable in a batch file and is written %%.
std::string quoteForBatch(const std::string &word)
{
    std::string quoted = "\"";
    for (char c : word)
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    return quoted + "\"";
}

namespace {

std::string quoteForCommandLine(const std::string &word)
{
    if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos)
        return word;
    std::string quoted = "\"";
    size_t slashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        quoted.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        quoted += c;
    }
    return quoted.append(slashes * 2, '\\') + "\"";
}

} // namespace

std::string windowsCommandLine(const std::vector<std::string> &argv)
{
    std::string line;
    for (const std::string &word : argv)
        line += (line.empty() ? "" : " ") + quoteForCommandLine(word);
    return line;
}

} // namespace lanque
