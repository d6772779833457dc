/*
 * Decides from the number of arguments and the first one after the program's name what the program
 * was started to do. read tries help, then an option with its file, then a lone file name, and
 * falls back to the editor without a file, so wrong usage is not reported as an error.
 */
#include "CommandLine.h"

#include <utility>

namespace lanque {

namespace {

// The options that take one FILE and need no window.
constexpr std::pair<const char *, CommandLine::Mode> kFileOptions[] = {
    {"--styled", CommandLine::Styled}, {"--compile", CommandLine::Compile}, {"--test", CommandLine::Test},
    {"--check", CommandLine::Check},   {"--format", CommandLine::Format},
};

constexpr const char *kHelpOptions[] = {"--help", "-h", "/?"};

} // namespace

CommandLine CommandLine::read(const std::vector<std::string> &args)
{
    if (args.size() == 2)
        for (const char *option : kHelpOptions)
            if (args[1] == option)
                return {Help, {}};
    if (args.size() == 3)
        for (auto [option, mode] : kFileOptions)
            if (args[1] == option)
                return {mode, args[2]};
    // -h was taken above; another word with a single dash counts as a file name, while --compile
    // without a file falls through.
    if (args.size() == 2 && !args[1].starts_with("--"))
        return {Editor, args[1]};
    return {};
}

const char *CommandLine::usage()
{
    return "用法：lanque [文件]\n"
           "  打开编辑器；给出文件时编辑这个文件（文件还不存在时，保存时新建）。\n"
           "不开窗口的用法：\n"
           "  lanque --compile 文件   编译文件，列出编译器发现的问题\n"
           "  lanque --check 文件     带运行检查编译并运行文件，说明运行时的错误\n"
           "  lanque --test 文件      用文件旁边的样例评测程序\n"
           "  lanque --format 文件    输出整理好的代码\n"
           "  lanque --styled 文件    输出文件每一段文字的颜色\n"
           "  lanque --help           显示这段说明\n";
}

} // namespace lanque
