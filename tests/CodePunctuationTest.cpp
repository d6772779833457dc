#include "CodePunctuation.h"

#include "CaseName.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

struct FoldCase {
    const char *source;
    const char *folded;   // nullptr: nothing to fold
};

const FoldCase kCases[] = {
    // Code is folded.
    {"int a，b；", "int a,b;"},
    {"if（a）", "if(a)"},
    // Literals and comments keep theirs.
    {"printf(\"他说：“你好”\");", nullptr},
    {"char c = '，';", nullptr},
    {"// 注释（一）；\nint a；", "// 注释（一）；\nint a;"},
    {"/* 多行，\n注释；*/ f（）；", "/* 多行，\n注释；*/ f();"},
    {"s = \"a\\\"，\"；", "s = \"a\\\"，\";"},          // an escaped quote does not end it
    {"s = L\"，\" + u8\"；\"；", "s = L\"，\" + u8\"；\";"},
    // A full-width quote in code opens or closes a string like its ASCII form.
    {"printf(“你好，世界”)；", "printf(\"你好，世界\");"},
    {"puts(“a，b\")；", "puts(\"a，b\");"},
    {"puts(\"a“，”b\")；", "puts(\"a“，”b\");"},
    // An unclosed literal ends with its line; a digit separator opens none.
    {"s = \"abc，\nint a；", "s = \"abc，\nint a;"},
    {"int n = 1'000；int m = 2'0，", "int n = 1'000;int m = 2'0,"},
    // Nothing to fold: the text stays as it is.
    {"", nullptr},
    {"int main() { return 0; }\n", nullptr},
    {"\xff\xfe“", "\xff\xfe\""},                          // junk bytes before a mark
};

class FoldInCode : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldInCode, FoldsOnlyCode)
{
    std::optional<std::string> folded = foldPunctuationInCode(GetParam().source);
    if (GetParam().folded == nullptr)
        EXPECT_FALSE(folded.has_value()) << *folded;
    else
        EXPECT_EQ(folded.value_or("<nothing>"), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldInCode, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return test::caseName(info.index, info.param.source); });

} // namespace
