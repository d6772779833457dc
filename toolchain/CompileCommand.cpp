#include "CompileCommand.h"

#include "CheckOptions.h"

namespace lanque {

std::string operandPath(const std::string &path)
{
    return path.starts_with('-') || path.starts_with('@') ? "./" + path : path;
}

CompileCommand makeCompileCommand(const std::string &sourcePath, const std::string &programPath)
{
    CompileCommand command;
    command.environment = {{"LC_ALL", "C"}, {"LANG", "C"}, {"LANGUAGE", "C"}};
    command.source = operandPath(sourcePath);
    command.argv = {kCompilerProgram, command.source, "-o", operandPath(programPath)};
    return command;
}

CompileCommand makeCheckedCompileCommand(const std::string &sourcePath, const std::string &programPath,
                                         ScriptForm form)
{
    CompileCommand command = makeCompileCommand(sourcePath, programPath);
    std::vector<std::string> flags = checkFlags(form);
    command.argv.insert(command.argv.begin() + 1, flags.begin(), flags.end());
    return command;
}

} // namespace lanque
