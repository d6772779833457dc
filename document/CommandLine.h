#pragma once

#include <string>
#include <vector>

namespace lanque {

// What the editor was started to do, from its arguments (the program's name
// first), alike on every system: `lanque` the editor; `lanque FILE` the
// editor with FILE (a FILE that does not exist yet is a new text to be
// saved there); `lanque --styled FILE` print FILE's colour runs;
// `lanque --compile FILE` compile FILE and print the problem rows;
// `lanque --test FILE` judge the sample cases beside FILE; `lanque --check
// FILE` build FILE with the run-time checks and run it; `lanque --format
// FILE` print FILE tidied; `lanque --help` (also `-h`, and `/?` as Windows
// programs take it) prints usage() and ends with status 0. Anything else
// that starts with `--` is the editor without a file.
struct CommandLine {
    enum Mode { Editor, Styled, Compile, Test, Check, Format, Help };
    Mode mode = Editor;
    std::string file;   // as given; empty: none

    static CommandLine read(const std::vector<std::string> &args);
    // What --help prints (UTF-8), a line end after each line.
    static const char *usage();
};

} // namespace lanque
