/*
 * Derives the syntax check's command from the one that makeCompileCommand() builds, so
 * environment, limits and flags are the same. The text travels as standard input, and
 * liveCheckRows() reads the diagnostics under that input's name.
 */
#include "LiveCheckPlan.h"

#include "CompileCommand.h"
#include "CompileReport.h"
#include "DiagnosticParser.h"

#include <algorithm>

namespace lanque {

namespace {

constexpr const char *kSourceMark = "lanque-source.cpp";
constexpr const char *kProgramMark = "lanque-program";

} // namespace

std::vector<std::string> compileFlags()
{
    CompileCommand compile = makeCompileCommand(kSourceMark, kProgramMark);
    std::vector<std::string> flags;
    // Starts at 1 to leave out the compiler. The marks show which words name the files: "-O2
    // lanque-source.cpp -o lanque-program" leaves just "-O2".
    for (size_t i = 1; i < compile.argv.size(); ++i) {
        const std::string &word = compile.argv[i];
        bool output = word == "-o" && i + 1 < compile.argv.size() && compile.argv[i + 1] == kProgramMark;
        if (output)
            ++i;
        else if (word != compile.source)
            flags.push_back(word);
    }
    return flags;
}

CheckCommand makeLiveCheckCommand(std::string text, const std::string &pchFolder)
{
    CompileCommand compile = makeCompileCommand(kSourceMark, kProgramMark);
    CheckCommand command;
    command.environment = compile.environment;
    command.timeLimitSeconds = compile.timeLimitSeconds;
    command.memoryLimitBytes = compile.memoryLimitBytes;
    command.argv = {kCompilerProgram, "-fsyntax-only"};
    if (!pchFolder.empty())
        command.argv.insert(command.argv.end(), {"-I", pchFolder});
    std::vector<std::string> flags = compileFlags();
    command.argv.insert(command.argv.end(), flags.begin(), flags.end());
    // Standard input has no file extension to tell the language, so -x must name it before the
    // "-".
    command.argv.insert(command.argv.end(), {"-x", "c++", "-"});
    command.input = std::move(text);
    return command;
}

std::vector<Diagnostic> liveCheckRows(std::string_view output, const CheckCommand &command, const CodePage &page)
{
    return diagnoseCompile(output, kStandardInputName, command.input, page);
}

bool includesWholeLibrary(std::string_view text)
{
    // A plain search: the name counts in a comment too.
    return text.find("bits/stdc++.h") != std::string_view::npos;
}

} // namespace lanque
