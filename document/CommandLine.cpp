#include "CommandLine.h"

#include <utility>

namespace lanque {

namespace {

// The options that take one FILE and need no window.
constexpr std::pair<const char *, CommandLine::Mode> kFileOptions[] = {
    {"--styled", CommandLine::Styled}, {"--compile", CommandLine::Compile}, {"--test", CommandLine::Test},
    {"--check", CommandLine::Check},   {"--format", CommandLine::Format},
};

} // namespace

CommandLine CommandLine::read(const std::vector<std::string> &args)
{
    if (args.size() == 3)
        for (auto [option, mode] : kFileOptions)
            if (args[1] == option)
                return {mode, args[2]};
    if (args.size() == 2 && !args[1].starts_with("--"))
        return {Editor, args[1]};
    return {};
}

} // namespace lanque
