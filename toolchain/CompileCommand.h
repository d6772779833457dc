#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lanque {

// How the editor runs g++, as plain data for both the compile script and
// `lanque --compile`: `g++ SOURCE -o PROGRAM` with variables set for it
// alone. The C locale makes g++ speak English with ASCII quotes and write
// other characters as escapes, so DiagnosticParser reads one language.
inline constexpr const char *kCompilerProgram = "g++";

struct CompileCommand {
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> argv;
};

CompileCommand makeCompileCommand(const std::string &sourcePath, const std::string &programPath);

} // namespace lanque
