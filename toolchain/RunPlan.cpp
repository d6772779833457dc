#include "RunPlan.h"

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

void setPaths(RunPlan &plan, const char *program, const char *compileScript, const char *runScript)
{
    plan.sourcePath = plan.directory + "test.cpp";
    plan.programPath = plan.directory + program;
    plan.compileScriptPath = plan.directory + compileScript;
    plan.runScriptPath = plan.directory + runScript;
}

void fillWindows(RunPlan &plan)
{
    const std::string &t = plan.directory;
    setPaths(plan, "test.exe", "test.bat", "run.bat");
    std::string title = std::string("title ") + kConsoleTitle;
    plan.compileScript = joinLines({"@echo off", title, "cd /d " + quoteForBatch(t), "cd c: ",
                                    "g++ " + quoteForBatch(plan.sourcePath) + " -o " + quoteForBatch(plan.programPath),
                                    "ping 127.0.0.1 -n 5 > nul"},
                                   "\r\n", false);
    plan.runScript = joinLines({"@echo off", title, quoteForBatch(plan.programPath), "ping 127.0.0.1 -n 10 > nul"},
                               "\r\n", true);
    plan.compileCommand = {quoteForBatch(plan.compileScriptPath)};
    plan.runCommand = {quoteForBatch(plan.runScriptPath)};
}

void fillPosix(RunPlan &plan)
{
    const std::string &t = plan.directory;
    setPaths(plan, "test", "test.sh", "run.sh");
    std::string title = std::string("[ -t 1 ] && printf '\\033]0;%s\\007' ") + quoteForSh(kConsoleTitle);
    plan.compileScript = joinLines({"#!/bin/sh", title, "cd " + quoteForSh(t),
                                    "g++ " + quoteForSh(plan.sourcePath) + " -o " + quoteForSh(plan.programPath),
                                    "sleep 4"},
                                   "\n", true);
    plan.runScript = joinLines({"#!/bin/sh", title, quoteForSh(plan.programPath), "sleep 9"}, "\n", true);
    plan.compileCommand = {"/bin/sh", plan.compileScriptPath};
    plan.runCommand = {"/bin/sh", plan.runScriptPath};
}

} // namespace

RunPlan makeRunPlan(const std::string &directory, ScriptForm form)
{
    RunPlan plan;
    plan.directory = directory;
    if (form == ScriptForm::Windows)
        fillWindows(plan);
    else
        fillPosix(plan);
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

} // namespace lanque
