#include "CommandLine.h"

namespace lanque {

CommandLine CommandLine::read(const std::vector<std::string> &args)
{
    if (args.size() == 3 && args[1] == "--styled")
        return {Styled, args[2]};
    if (args.size() == 3 && args[1] == "--compile")
        return {Compile, args[2]};
    if (args.size() == 2 && !args[1].starts_with("--"))
        return {Editor, args[1]};
    return {};
}

} // namespace lanque
