#include "CompileCommand.h"

namespace lanque {

CompileCommand makeCompileCommand(const std::string &sourcePath, const std::string &programPath)
{
    return {{{"LC_ALL", "C"}, {"LANG", "C"}, {"LANGUAGE", "C"}}, {kCompilerProgram, sourcePath, "-o", programPath}};
}

} // namespace lanque
