#include "CompileCommand.h"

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

} // namespace lanque
