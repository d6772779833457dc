/*
 * Feeds argument lists to CommandLine::read and compares the mode and file it returns, one
 * generated test for each row of the table. The rows fix the rule that a line fitting no known
 * form falls back to the plain editor with no file, instead of being half obeyed.
 */
#include "CaseName.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

// args starts with the program's name, as argv does, so the first real argument is args[1]. An
// empty file means that none was accepted.
struct CommandLineCase {
    const char *name;
    std::vector<std::string> args;
    CommandLine::Mode mode;
    std::string file;
};

class CommandLines : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLines, ModeAndFile)
{
    CommandLine command = CommandLine::read(GetParam().args);
    EXPECT_EQ(command.mode, GetParam().mode);
    EXPECT_EQ(command.file, GetParam().file);
}

constexpr CommandLine::Mode Editor = CommandLine::Editor, Styled = CommandLine::Styled,
                            Compile = CommandLine::Compile, Test = CommandLine::Test, Check = CommandLine::Check,
                            Format = CommandLine::Format, Help = CommandLine::Help;

INSTANTIATE_TEST_SUITE_P(Cases, CommandLines, ::testing::Values(
    CommandLineCase{"nothing", {"lanque"}, Editor, ""},
    CommandLineCase{"a file", {"lanque", "D:\\我的 程序\\a.cpp"}, Editor, "D:\\我的 程序\\a.cpp"},
    CommandLineCase{"styled", {"lanque", "--styled", "a.cpp"}, Styled, "a.cpp"},
    CommandLineCase{"compile", {"lanque", "--compile", "a.cpp"}, Compile, "a.cpp"},
    CommandLineCase{"test", {"lanque", "--test", "a.cpp"}, Test, "a.cpp"},
    CommandLineCase{"check", {"lanque", "--check", "a.cpp"}, Check, "a.cpp"},
    CommandLineCase{"format", {"lanque", "--format", "a.cpp"}, Format, "a.cpp"},
    CommandLineCase{"compile without a file", {"lanque", "--compile"}, Editor, ""},
    CommandLineCase{"help", {"lanque", "--help"}, Help, ""},
    CommandLineCase{"short help", {"lanque", "-h"}, Help, ""},
    CommandLineCase{"help as Windows asks", {"lanque", "/?"}, Help, ""},
    CommandLineCase{"help with more", {"lanque", "--help", "a.cpp"}, Editor, ""},
    CommandLineCase{"unknown option", {"lanque", "--version"}, Editor, ""},
    CommandLineCase{"two files", {"lanque", "a.cpp", "b.cpp"}, Editor, ""},
    CommandLineCase{"an option's file named like one", {"lanque", "--styled", "--compile"}, Styled, "--compile"}),
    [](const auto &info) { return test::caseName(info.index, info.param.name); });

} // namespace
