#include "CompileCommand.h"

#include "CheckOptions.h"

namespace lanque {

// Each warning here names a mistake a beginner can see and mend in their own
// lines: `=` in a condition, scanf without `&`, a format that does not match
// its argument, a variable used before it is set, a function's address used
// as a value, a missing return, a statement with no effect, an empty `if`
// body, a `case` falling through, a comparison that is always true.
// Kept out, because they fill the list on programs that are right:
//   -Wsign-compare: `i < v.size()` in nearly every loop; the mend is a cast
//     a beginner does not understand.
//   -Wunused-variable, -Wunused-but-set-variable, -Wunused-parameter: a
//     half-written program declares what it uses later.
//   -Wmissing-field-initializers: `T x = {}` is what they are taught.
// The rest of -Wextra stays on.
const std::vector<std::string> &beginnerWarningFlags()
{
    static const std::vector<std::string> flags{
        "-Wall", "-Wextra", "-Wno-sign-compare", "-Wno-unused-variable", "-Wno-unused-but-set-variable",
        "-Wno-unused-parameter", "-Wno-missing-field-initializers"};
    return flags;
}

std::string operandPath(const std::string &path)
{
    return path.starts_with('-') || path.starts_with('@') ? "./" + path : path;
}

CompileCommand makeCompileCommand(const std::string &sourcePath, const std::string &programPath,
                                  const std::vector<std::string> &extraFlags)
{
    CompileCommand command;
    command.environment = {{"LC_ALL", "C"}, {"LANG", "C"}, {"LANGUAGE", "C"}};
    command.source = operandPath(sourcePath);
    command.argv = {kCompilerProgram};
    command.argv.insert(command.argv.end(), beginnerWarningFlags().begin(), beginnerWarningFlags().end());
    command.argv.push_back(kRunOptimisation);
    command.argv.insert(command.argv.end(), extraFlags.begin(), extraFlags.end());
    command.argv.insert(command.argv.end(), {command.source, "-o", operandPath(programPath)});
    return command;
}

CompileCommand makeCheckedCompileCommand(const std::string &sourcePath, const std::string &programPath,
                                         ScriptForm form)
{
    return makeCompileCommand(sourcePath, programPath, checkFlags(form));
}

} // namespace lanque
