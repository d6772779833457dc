#include "CaseName.h"
#include "CompileCommand.h"
#include "CompileReport.h"
#include "BeginnerHints.h"
#include "DiagnosticText.h"
#include "MessageForms.h"
#include "MessagePattern.h"
#include "RowFolding.h"
#include "SourceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lanque;

namespace {

const std::string kFixtures = LANQUE_DIAGNOSTICS_DIR;

std::string readFixture(const std::string &name)
{
    std::ifstream in(kFixtures + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The rows for a fixture program and the g++ output captured from it once
// (g++ 12 in the fixture folder, run as makeCompileCommand says: the C
// locale, the beginner warnings, -Og, `NAME.cpp -o /dev/null`).
std::vector<Diagnostic> diagnose(const std::string &name, const CodePage &page = CodePage::utf8())
{
    return diagnoseCompile(readFixture(name + ".log"), name + ".cpp", readFixture(name + ".cpp"), page);
}

// One row as expected: place, kind, and a piece of the hint ("" for none).
struct Row {
    int line;
    int column;
    Severity severity;
    std::string hint;
};

struct FixtureCase {
    std::string name;
    std::vector<Row> rows;
};

void PrintTo(const FixtureCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr Severity E = Severity::Error, W = Severity::Warning;

class Fixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(Fixtures, RowsPlacesAndHints)
{
    const FixtureCase &c = GetParam();
    std::vector<Diagnostic> rows =
        diagnose(c.name, c.name.starts_with("gbk") ? CodePage::named("GBK") : CodePage::utf8());
    ASSERT_EQ(rows.size(), c.rows.size()) << consoleRows(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(consoleRows({rows[i]}));
        EXPECT_EQ(rows[i].line, c.rows[i].line);
        EXPECT_EQ(rows[i].column, c.rows[i].column);
        EXPECT_EQ(rows[i].severity, c.rows[i].severity);
        if (c.rows[i].hint.empty())
            EXPECT_EQ(rows[i].hint, "");
        else
            EXPECT_NE(rows[i].hint.find(c.rows[i].hint), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Mistakes, Fixtures, ::testing::Values(
    // g++ stops at `printf` on line 7; the `;` is missing after `int a = 1` on line 5.
    FixtureCase{"missing_semicolon", {{5, 14, E, "这一行末尾少了分号 ;"}}},
    // A chain of << that ends its line lacks the `;`, not another <<.
    FixtureCase{"endl_then_return", {{6, 22, E, "这一行末尾少了分号 ;"}}},
    // Names that clash with the library: the row at the student's own
    // declaration, every use folded under it.
    FixtureCase{"rank_clash", {{3, 5, E, "给你的 rank 换个名字"}}},
    FixtureCase{"time_clash", {{3, 5, E, "给它换个名字"}}},
    FixtureCase{"chained_comparison", {{5, 11, W, "a < b && b < c"}}},
    // The error comes before the warning g++ gave first at the same place.
    FixtureCase{"char_string_compare", {{9, 18, E, "单引号"}, {9, 18, W, "strcmp"}}},
    FixtureCase{"pointer_dot", {{10, 24, E, "root->key"}, {12, 20, E, "取成员要用 ."}}},
    FixtureCase{"struct_in_set", {{10, 1, E, "bool operator<(const point &o) const"}}},
    FixtureCase{"cmp_not_const", {{10, 1, E, "bool operator<(const job &o) const"}, {0, 0, E, "const 成员函数"}}},
    // A function left open: the `}` goes before the next function's head,
    // what g++ said about that function is folded under it.
    FixtureCase{"unclosed_function", {{4, 18, E, "在下一个函数前面补上 }"}}},
    FixtureCase{"size_without_parens", {{6, 15, E, ".size()"}}},
    // A comparator handed on called: its name alone is what sort wants (a
    // call with too few arguments elsewhere keeps the general advice, see
    // wrong_arguments).
    FixtureCase{"comparator_called", {{12, 45, E, "只写名字 byLength，不要加括号"}}},
    FixtureCase{"missing_semicolon_before_brace", {{9, 13, E, "少了分号 ;"}}},
    FixtureCase{"misspelled_name", {{7, 13, E, "没有叫 totl 的名字：是不是想写 total？"}}},
    FixtureCase{"no_using_std", {{5, 5, E, "using namespace std;"}, {5, 21, E, "std::endl"}}},
    FixtureCase{"missing_include", {{5, 10, E, "#include <vector>"}, {5, 17, E, ""}, {6, 18, E, "v 还没有声明"}}},
    FixtureCase{"unknown_function", {{5, 13, E, "函数要在调用之前写出或声明"}}},
    FixtureCase{"misspelled_header", {{1, 10, E, "找不到头文件 iostraem"}}},
    FixtureCase{"fullwidth_semicolon", {{5, 13, E, "「；」是中文输入法打出的符号，代码里要用英文输入法输入，这里应为 ;"}}},
    FixtureCase{"fullwidth_colon", {{6, 14, E, "「：」"}, {6, 15, E, "这里应为 :"}}},
    FixtureCase{"stray_characters", {{5, 12, E, "「“」"}, {5, 12, E, "「”」"}, {6, 12, E, "「。」"},
                                      {5, 12, E, "应为 \""}, {6, 12, E, "应为 ."}, {6, 16, E, "少了分号"}}},
    // A GBK source: g++ reports each byte of "；" as a stray character;
    // the places are columns of the text in UTF-8, as the editor holds it.
    FixtureCase{"gbk_fullwidth", {{5, 14, E, "「；」"}, {6, 20, E, "「；」"}, {5, 17, E, "少了分号"}}},
    // A tab indent and Chinese before the places, in GBK: the missing `;`
    // goes just after `)`, not into the string.
    FixtureCase{"gbk_columns", {{5, 27, E, "少了分号"}, {6, 36, E, "s 还没有声明"}}},
    FixtureCase{"unclosed_brace", {{9, 2, E, "第4行的 { 没有配对的 }"}}},
    // g++ warns and fails at the same place: one row.
    FixtureCase{"unclosed_string", {{5, 12, E, "少了结尾的引号 \""}, {6, 5, E, ""}}},
    FixtureCase{"wrong_conversion", {{5, 13, E, "const char* 类型的值不能直接当作 int 使用"},
                                      {6, 21, E, "double 类型的值不能直接当作 std::string 使用"}}},
    FixtureCase{"wrong_arguments", {{7, 24, E, "参数的个数不对"}}},
    FixtureCase{"no_member", {{6, 14, E, "是不是想写 length？"}}},
    FixtureCase{"misspelled_main", {{0, 0, E, "没有 main 函数"}}},
    FixtureCase{"void_main", {{3, 1, E, "int main()"}}},
    FixtureCase{"undefined_function", {{0, 0, E, "area 只有声明"}}},
    FixtureCase{"warnings", {{6, 1, W, "没有 return 语句"}, {10, 32, W, "改用 long long"}}},
    // A tab and two wide characters before the places: byte columns.
    FixtureCase{"columns", {{3, 36, E, "类型不对"}, {4, 10, E, "少了分号"}}},
    // The `;` goes after `int a = 1`, before its comment, past a comment
    // line, a block comment holding a `;` and a blank line.
    FixtureCase{"semicolon_before_comment", {{6, 14, E, "少了分号"}, {12, 17, E, "b 还没有声明"}}},
    // The `}` on line 10 closes main: the row goes to it.
    FixtureCase{"extra_brace", {{10, 5, E, "这个 } 多了"}, {12, 1, E, "删去多余的 }"}}},
    // g++ asks for a `;` before `{`: a `(` is open, so the `)` goes there.
    FixtureCase{"missing_paren", {{7, 24, E, "少了右括号 )"}, {7, 21, W, "什么也没有做"}, {10, 5, E, ""},
                                  {7, 8, E, "第7行的 ( 没有配对的 )"}, {10, 13, W, "去掉这个分号"}}},
    // The else row goes to the stray `;` after `if (…)`.
    // The error comes before the warnings of its line.
    FixtureCase{"else_without_if", {{7, 21, E, "去掉 if 条件后面的 ;"}, {7, 21, W, "去掉这个分号"},
                                    {7, 5, W, "if 只管紧跟的一句"}}},
    FixtureCase{"else_after_two_statements", {{7, 5, W, "要管多句请用 { }"}, {10, 5, E, "要用 { } 括起来"}}},
    FixtureCase{"void_returns_value", {{6, 14, E, "void 函数不能返回值"}}},
    // Only a warning: the program still builds.
    FixtureCase{"main_without_int", {{4, 1, W, "写成 int main()"}}},
    // g++ says it twice at one place: one row.
    FixtureCase{"case_not_constant", {{9, 10, E, "one 是变量，这里只能写常量：case"}}},
    FixtureCase{"break_outside_loop", {{9, 9, E, "break 只能用在循环"}}},
    // The first declaration gets a row of its own.
    FixtureCase{"declared_twice", {{8, 9, E, "n 在第6行已经定义过了"}, {6, 9, Severity::Note, "第一次定义"}}},
    FixtureCase{"two_mains", {{10, 5, E, "只能有一个 main 函数：第4行"}, {4, 5, Severity::Note, "第一个 main"}}},
    FixtureCase{"single_quoted_word", {{8, 19, W, "单引号里只能放一个字符"}, {8, 16, W, "结果总是一样"}}},
    // A message with pages of notes about the candidates still gets its hint.
    FixtureCase{"cin_endl", {{7, 14, E, "去掉 >> endl"}}},
    FixtureCase{"function_without_parens", {{11, 13, E, "要在名字后面加括号"}, {12, 18, W, "readValue 是函数"}}},
    FixtureCase{"unclosed_comment", {{4, 1, E, "加上 */"}}},
    // Without the `\\`, g++ sees `a b` in a chain of <<.
    FixtureCase{"stray_backslash", {{7, 15, E, "多了反斜杠"}, {7, 14, E, "少了 <<"}}},
    FixtureCase{"missing_shift", {{6, 19, E, "少了 <<：输入输出的每一项之间都要用 << 连接"}}},
    FixtureCase{"for_commas", {{5, 22, E, "for 括号里的三部分要用分号"}, {5, 23, E, ""}, {5, 31, E, "for 括号里"}}},
    FixtureCase{"double_index", {{8, 14, E, "数组下标必须是整数，这里是 double"}}},
    FixtureCase{"string_to_char", {{6, 18, E, "字符要用单引号"}}},
    // Common names from the table, over g++'s own poor suggestion.
    FixtureCase{"misspelled_std_name", {{7, 5, E, "是不是想写 vector？"}, {7, 11, E, ""},
                                        {8, 21, E, "是不是想写 endl？"}, {9, 5, E, "是不是想写 cout？"}}},
    // g++ names the header of strlen and memset; sqrt's comes from the table.
    FixtureCase{"missing_c_header", {{7, 25, E, "#include <cstring>"}, {8, 13, E, "#include <cmath>"},
                                     {9, 5, E, "#include <cstring>"}}},
    FixtureCase{"missing_cstdio", {{4, 5, E, "#include <cstdio>"}}},
    // g++ offers `short` for sort and `getw` for setw; the tables know better.
    FixtureCase{"missing_cpp_header", {{6, 5, E, "#include <algorithm>"}, {7, 13, E, "#include <iomanip>"},
                                       {7, 32, E, "是不是想写 endl？"}, {8, 5, E, "是不是想写 cout？"},
                                       {9, 5, E, "是不是想写 return？"}}},
    // The row goes to the `;` after the function's head.
    FixtureCase{"header_semicolon", {{3, 23, E, "函数头后面多了分号"}}},
    FixtureCase{"lvalue", {{6, 11, E, "比较是否相等要写 =="}}},
    FixtureCase{"comma_cin", {{6, 16, W, "cin >> a >> b"}, {7, 17, W, "变量 b（第5行定义）"}}},
    FixtureCase{"array_too_small", {{3, 33, E, "放不下这么多值"}, {4, 17, E, "留一个位置给 \\0"},
                                    {6, 7, E, "N 是常量"}}},
    FixtureCase{"condition_without_parens", {{6, 8, E, "条件要放在括号 ( ) 里"}}},
    FixtureCase{"chinese_words", {{6, 5, E, "「计算两个数的和」是写在代码里的中文：说明文字要写成注释"},
                                  {8, 13, E, "a 还没有声明"}, {8, 17, E, "b 还没有声明"}}},
    // -Og lets g++ see the sum never set before the loop.
    FixtureCase{"beginner_warnings", {{15, 13, W, "变量前面要加 &"}, {18, 11, W, "比较是否相等要写 =="},
                                      {19, 18, W, "格式 %d 要配 int 类型的值，这里给的是 double"},
                                      {20, 13, W, "area 是函数"}, {9, 1, W, "补上 return"},
                                      {15, 10, W, "变量 n（第13行定义）还没有赋值"},
                                      {20, 21, W, "变量 sum（第13行定义）还没有赋值"}}}),
    [](const auto &info) { return info.param.name; });

TEST(Diagnostics, MessagesHaveTheirCharactersDecoded)
{
    EXPECT_EQ(diagnose("fullwidth_colon")[1].english, "'：0' was not declared in this scope");
    EXPECT_EQ(diagnose("gbk_fullwidth", CodePage::named("GBK"))[0].english, "stray '；' in program");
    EXPECT_EQ(diagnose("stray_characters")[3].english, "'“你好”' was not declared in this scope");
    EXPECT_EQ(diagnose("misspelled_main")[0].english, "undefined reference to `main'");
}

// Every row of every fixture reads in Chinese, g++'s own words beside it.
TEST(Diagnostics, EveryFixtureRowReadsInChinese)
{
    for (const auto &entry : std::filesystem::directory_iterator(kFixtures)) {
        if (entry.path().extension() != ".log")
            continue;
        std::string name = entry.path().stem().string();
        for (const Diagnostic &row : diagnose(name, name.starts_with("gbk") ? CodePage::named("GBK") : CodePage::utf8())) {
            EXPECT_NE(row.message, row.english) << name << ": " << row.english;
            EXPECT_FALSE(row.english.empty()) << name;
            for (const DiagnosticNote &folded : row.cascade)
                EXPECT_TRUE(std::any_of(folded.message.begin(), folded.message.end(), [](char c) { return c & 0x80; }))
                    << name << ": " << folded.message;
        }
    }
}

// g++'s message forms in Chinese, the quoted names and types as written.
struct FormCase {
    std::string english;
    std::string chinese;
};

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, ReadInChinese)
{
    EXPECT_EQ(chineseMessage(GetParam().english), GetParam().chinese);
}

INSTANTIATE_TEST_SUITE_P(Cases, Forms, ::testing::Values(
    FormCase{"'totl' was not declared in this scope; did you mean 'total'?",
             "「totl」没有声明（这里看不到这个名字）；是不是想写 total？"},
    FormCase{"expected ',' or ';' before 'printf'", "「printf」前面应有「,」或「;」"},
    FormCase{"expected ';' before '}' token", "「}」前面应有「;」"},
    FormCase{"suggest parentheses around assignment used as truth value [-Wparentheses]",
             "条件里用了赋值 =，建议加括号 [-Wparentheses]"},
    FormCase{"no match for 'operator<' (operand types are 'const point' and 'const point')",
             "没有适用的「operator<」（操作数类型是「const point」和「const point」）"},
    FormCase{"'std::vector<int>' has no member named 'push'", "「std::vector<int>」没有叫「push」的成员"},
    FormCase{"undefined reference to `area(double)'", "没有找到「area(double)」的定义（只有声明）"},
    FormCase{"iostraem: No such file or directory", "找不到文件 iostraem"},
    FormCase{"#include expects \"FILENAME\" or <FILENAME>", "#include 后面要写 \"文件名\" 或 <文件名>"},
    // Not a known form: g++'s words stay.
    FormCase{"a message a later g++ added [-Wnew]", "a message a later g++ added [-Wnew]"},
    FormCase{"", ""}),
    [](const auto &info) { return test::caseName(info.index, info.param.english); });

// Every pattern of the tables compiles (a typo would silently match nothing).
TEST(Diagnostics, EveryTablePatternCompiles)
{
    for (const MessageForm &form : messageForms())
        EXPECT_TRUE(MessagePattern(form.pattern).valid()) << form.pattern;
    for (const HintRule &rule : beginnerHintRules())
        EXPECT_TRUE(MessagePattern(rule.pattern).valid()) << rule.pattern;
    for (const CascadeRule &rule : cascadeRules()) {
        EXPECT_TRUE(MessagePattern(rule.cause).valid()) << rule.cause;
        EXPECT_TRUE(!rule.followers || MessagePattern(rule.followers).valid()) << rule.followers;
    }
}

// A message far longer than any rule should walk (a stray run, a template
// error) is searched without a deep stack and keeps g++'s words.
TEST(Diagnostics, LongSubjectsAreSearchedSafely)
{
    std::string huge = "'" + std::string(3900, 'a') + "' was not declared in this scope";
    EXPECT_TRUE(MessagePattern("'([^']+)' was not declared").search(huge));
    EXPECT_FALSE(MessagePattern("(a|b)*c").search(std::string(200000, 'a')));
    EXPECT_EQ(chineseMessage(std::string(5000, 'x')), std::string(5000, 'x'));
}

TEST(Diagnostics, ErrorsComeBeforeTheWarningsOfTheirLine)
{
    std::string log = "t.cpp:2:5: warning: statement has no effect [-Wunused-value]\n"
                      "t.cpp:2:9: warning: comparison with string literal results in unspecified behavior\n"
                      "t.cpp:2:5: error: lvalue required as left operand of assignment\n"
                      "t.cpp:3:1: warning: no return statement in function returning non-void\n"
                      "t.cpp:4:1: error: expected ';' before '}' token\n";
    std::vector<Diagnostic> rows = diagnoseCompile(log, "t.cpp", "a\nb\nc\nd;\n", CodePage::utf8());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].english, "lvalue required as left operand of assignment");
    EXPECT_EQ(rows[1].english, "statement has no effect [-Wunused-value]");
    // The `;` missing before line 4's `}` belongs to line 3: its error goes
    // before that line's warning.
    EXPECT_EQ(rows[3].line, 3);
    EXPECT_EQ(rows[3].severity, Severity::Error);
    EXPECT_EQ(rows[4].severity, Severity::Warning);
}

TEST(Diagnostics, CascadesAreFoldedUnderTheirCause)
{
    std::vector<Diagnostic> rows = diagnose("rank_clash");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cascade.size(), 3u) << consoleRows(rows);
    EXPECT_NE(consoleRows(rows).find("  由此引起: 7:5: 「rank」有歧义"), std::string::npos) << consoleRows(rows);
    EXPECT_NE(listRow(rows[0]).find("后面还有 3 条错误由此引起"), std::string::npos);
    rows = diagnose("unclosed_function");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cascade.size(), 2u) << consoleRows(rows);
    // A mistake of its own, on a line that does not use the name, stays a row.
    std::string log = "t.cpp:4:5: error: reference to 'count' is ambiguous\n"
                      "t.cpp:1:5: note: candidates are: 'int count'\n"
                      "t.cpp:5:13: error: 'y' was not declared in this scope\n"
                      "t.cpp:6:10: error: reference to 'count' is ambiguous\n";
    rows = diagnoseCompile(log, "t.cpp", "int count;\nint main()\n{\n    count++;\n    int x = y;\n    x += count;\n}\n",
                           CodePage::utf8());
    ASSERT_EQ(rows.size(), 2u) << consoleRows(rows);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[0].cascade.size(), 1u);
    EXPECT_EQ(rows[1].line, 5);
}

TEST(Diagnostics, ConsoleRowsShowKindPlaceAndHint)
{
    std::vector<Diagnostic> rows = diagnose("missing_semicolon");
    rows.push_back(diagnose("warnings")[1]);
    rows.push_back(diagnose("misspelled_main")[0]);
    EXPECT_EQ(consoleRows(rows),
              "5:14: 错误: 「printf」前面应有「,」或「;」\n"
              "  提示: 这一行末尾少了分号 ;\n"
              "10:32: 警告: 「int」类型的表达式溢出，结果是 -2147483648 [-Woverflow]\n"
              "  提示: int 运算的结果超出了范围（int 约 ±21 亿）：改用 long long，如 1LL * a * b\n"
              "0:0: 错误: 没有找到「main」的定义（只有声明）\n"
              "  提示: 程序里没有 main 函数：检查是否写了 int main()，名字有没有拼错（不是 mian、Main）\n");
}

// Logs that no fixture of this machine's g++ produces: other paths, older
// compilers, the linker and the driver. Each gives the console rows.
struct LogCase {
    const char *what;
    std::string log;
    std::string rows;
};

class Logs : public ::testing::TestWithParam<LogCase> {};

// The console rows with g++'s own words: what was read, whatever the
// Chinese rendering.
std::string englishRows(std::vector<Diagnostic> rows)
{
    for (Diagnostic &row : rows)
        row.message = row.english;
    return consoleRows(rows);
}

TEST_P(Logs, ReadAs)
{
    std::string source = "int main()\n{\n    int a = 1；\n}\n";
    EXPECT_EQ(englishRows(diagnoseCompile(GetParam().log, "C:\\Temp\\test.cpp", source, CodePage::utf8())),
              GetParam().rows)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Logs, ::testing::Values(
    LogCase{"a Windows path, CR LF, an older g++ giving UTF-8 bytes one at a time",
            "C:\\Temp\\test.cpp:3:14: error: stray '\\357' in program\r\n"
            "C:\\Temp\\test.cpp:3:15: error: stray '\\274' in program\r\n"
            "C:\\Temp\\test.cpp:3:16: error: stray '\\233' in program\r\n",
            "3:14: 错误: stray '；' in program\n  提示: 「；」是中文输入法打出的符号，代码里要用英文输入法输入，这里应为 ;\n"},
    LogCase{"strays apart are two rows",
            "C:\\Temp\\test.cpp:3:5: error: stray '\\357' in program\n"
            "C:\\Temp\\test.cpp:3:9: error: stray '\\357' in program\n",
            "3:5: 错误: stray '\\357' in program\n3:9: 错误: stray '\\357' in program\n"},
    LogCase{"an error in a header, after the place in the source that caused it",
            "In file included from /usr/include/c++/12/vector:64,\n"
            "C:\\Temp\\test.cpp:3:10:   required from here\n"
            "/usr/include/c++/12/bits/stl_vector.h:99:7: error: no matching function for call to 'f()'\n"
            "/usr/include/c++/12/bits/stl_vector.h:80:7: note: candidate: 'f(int)'\n"
            "/usr/include/c++/12/bits/stl_vector.h:120:7: error: something else\n",
            "3:1: 错误: no matching function for call to 'f()'\n  提示: 没有能这样调用的函数：检查函数名，以及参数的个数和类型\n"
            "0:0: 错误: something else\n"},
    LogCase{"the program still running on Windows",
            "C:/mingw/bin/../lib/gcc/x86_64-w64-mingw32/8.1.0/../../../../x86_64-w64-mingw32/bin/ld.exe: "
            "cannot open output file C:\\Temp\\test.exe: Permission denied\n"
            "collect2.exe: error: ld returned 1 exit status\n",
            "0:0: 错误: cannot open output file C:\\Temp\\test.exe: Permission denied\n"
            "  提示: 上一次运行的程序可能还开着：关掉它的窗口再编译\n"},
    LogCase{"no compiler: sh, bash and a Chinese cmd (GBK) say so",
            "/tmp/lanque/test.sh: 4: g++: not found\n"
            "bash: line 1: g++: command not found\n"
            "'g++' \xb2\xbb\xca\xc7\xc4\xda\xb2\xbf\xbb\xf2\xcd\xe2\xb2\xbf\xc3\xfc\xc1\xee\r\n",
            "0:0: 错误: g++: not found\n  提示: 找不到编译器 g++：请先用“关于 → 安装环境”安装，装好后再编译\n"},
    LogCase{"the linker's summary alone, a driver error, a note before any row",
            "C:\\Temp\\test.cpp:1:1: note: lonely note\n"
            "g++: fatal error: no input files\n"
            "compilation terminated.\n",
            "0:0: 错误: no input files\n"},
    LogCase{"a template error in a header, the source's place two lines further up the chain",
            "/usr/include/c++/12/bits/stl_algo.h: In instantiation of 'void std::sort(_It, _It)':\n"
            "/usr/include/c++/12/bits/stl_algo.h:4810:18:   required from 'void g(T)'\n"
            "C:\\Temp\\test.cpp:2:5:   required from here\n"
            "/usr/include/c++/12/bits/stl_algo.h:1950:22: error: no match for 'operator-'\n"
            "C:\\Temp\\test.cpp:3:13: error: expected ';'\n",
            "2:1: 错误: no match for 'operator-'\n3:13: 错误: expected ';'\n  提示: 这里少了分号 ;\n"},
    LogCase{"the linker on Linux, named after its folder: where-lines skipped, errors kept",
            "/usr/bin/ld: /tmp/ccAbc.o: in function `main':\n"
            "test.cpp:(.text+0x9): undefined reference to `f()'\n"
            "/usr/lib/gcc/x86_64-linux-gnu/12/../../../x86_64-linux-gnu/ld: cannot find -lfoo\n"
            "collect2: error: ld returned 1 exit status\n",
            "0:0: 错误: undefined reference to `f()'\n"
            "  提示: f 只有声明，没有写出函数体：写出这个函数，并检查名字和参数是否与声明一致\n"
            "0:0: 错误: cannot find -lfoo\n"},
    LogCase{"place numbers past an int: a column, a context line",
            "C:\\Temp\\test.cpp:2:2147483647: error: b\n"
            "C:\\Temp\\test.cpp:88888888888888888888: required from here\n"
            "/usr/include/stdio.h:1:1: error: c\n",
            "2:2147483647: 错误: b\n0:0: 错误: c\n"},
    LogCase{"place numbers that do not fit, a line without a column, junk",
            "C:\\Temp\\test.cpp:99999999999:3: error: big\n"
            "C:\\Temp\\test.cpp:2: warning: no column\n"
            "\x01\xff\xfe garbage: error\n",
            "0:0: 错误: big\n2:1: 警告: no column\n"}),
    [](const auto &info) { return test::caseName(info.index, info.param.what); });

TEST(Diagnostics, LongLogsStopAtTheRowLimit)
{
    std::string log = "C:\\Temp\\test.cpp:1:1: error: '" + std::string(200000, 'x') + "' was not declared\n";
    for (int i = 0; i < 600; ++i)
        log += "C:\\Temp\\test.cpp:" + std::to_string(i + 1) + ":1: error: expected ';' before 'x'\n";
    std::vector<Diagnostic> rows = diagnoseCompile(log, "C:\\Temp\\test.cpp", "", CodePage::utf8());
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(rows[0].message.size(), 200000u + 19);
    EXPECT_EQ(rows[0].hint, "");            // too long to search for a hint
    EXPECT_NE(rows[1].hint, "");
    // 400 names declared twice, each row with one at its first declaration.
    std::string twice;
    for (int i = 0; i < 400; ++i)
        twice += "t.cpp:" + std::to_string(i + 2) + ":5: error: redeclaration of 'int n'\n"
                 "t.cpp:1:5: note: 'int n' previously declared here\n";
    rows = diagnoseCompile(twice, "t.cpp", "", CodePage::utf8());
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(rows[1].severity, Severity::Note);
}

// Messages as long as a `#pragma GCC error` or a stray run can make them:
// read without recursion per character, so the stack holds.
TEST(Diagnostics, VeryLongMessagesAreRead)
{
    std::string digits(300000, '7');
    std::string escapes;
    for (int i = 0; i < 75000; ++i)
        escapes += "\\357";
    std::string log = "C:\\Temp\\test.cpp:1:13: error: ld returned " + digits + " exit status\n"
                      "C:\\Temp\\test.cpp:3:1: error: stray '" + escapes + "' in program\n"
                      "C:\\Temp\\test.cpp:3:75001: error: stray '\\274\\233' in program\n"
                      "collect2: error: ld returned " + digits + " exit status\n";
    std::vector<Diagnostic> rows = diagnoseCompile(log, "C:\\Temp\\test.cpp", "", CodePage::utf8());
    ASSERT_EQ(rows.size(), 1u);             // the summaries go, the strays are one row
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[0].message.size(), 75002u * 4 + 19);
}

struct ColumnCase {
    std::string line;
    int drawn;
    int byte;
};

class Columns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(Columns, DrawnToByte)
{
    SourceText text("first\r\n" + GetParam().line + "\r\nlast");
    EXPECT_EQ(text.byteColumn(2, GetParam().drawn), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Cases, Columns, ::testing::Values(
    ColumnCase{"abc", 3, 3},
    ColumnCase{"\tx", 9, 2},            // a tab runs to column 9
    ColumnCase{"ab\tx", 9, 4},
    ColumnCase{"中x", 3, 4},             // a wide character takes two columns, three bytes
    ColumnCase{"\xa3\xbbx", 3, 3},       // undecodable bytes take one each
    ColumnCase{"ab", 5, 5}),            // past the end: the same distance
    [](const auto &info) { return test::caseName(info.index, info.param.line); });

struct Utf8ColumnCase {
    std::string line;   // UTF-8; the source holds it in GBK
    int byte;           // byte column in the GBK source
    int utf8;
};

class Utf8Columns : public ::testing::TestWithParam<Utf8ColumnCase> {};

TEST_P(Utf8Columns, GbkByteToDocumentByte)
{
    const CodePage gbk = CodePage::named("GBK");
    SourceText text(gbk.fromUtf8("first\r\n" + GetParam().line + "\r\nlast"));
    EXPECT_EQ(text.utf8Column(2, GetParam().byte, gbk), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Columns, ::testing::Values(
    Utf8ColumnCase{"abc", 3, 3},
    Utf8ColumnCase{"\t中文x", 6, 8},      // two bytes a character in GBK, three in UTF-8
    Utf8ColumnCase{"中文", 4, 4},          // inside a character: its start
    Utf8ColumnCase{"中", 5, 6}),           // past the end: the same distance
    [](const auto &info) { return test::caseName(info.index, info.param.line); });

// Where a missing `;` goes: after the last code before g++'s place.
struct CodeEndCase {
    const char *what;
    std::string source;
    SourcePlace reported;
    SourcePlace expected;
};

class CodeEnd : public ::testing::TestWithParam<CodeEndCase> {};

TEST_P(CodeEnd, IsAfterTheLastCodeBeforeThePlace)
{
    EXPECT_EQ(SourceText(GetParam().source).afterPreviousCode(GetParam().reported), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Places, CodeEnd, ::testing::Values(
    CodeEndCase{"before a trailing comment", "int a = 1 // one\nint b;", {2, 1}, {1, 10}},
    CodeEndCase{"past comment lines", "int a = 1\n  // one\n\t/* two */\nint b;", {4, 1}, {1, 10}},
    CodeEndCase{"past a block comment over lines", "x = 1 /* a;\n b; */\ny;", {3, 1}, {1, 6}},
    CodeEndCase{"code after a block comment ends", "/* a\n */ x = 1\ny;", {3, 1}, {2, 10}},
    CodeEndCase{"a // inside a string is code", "s = \"http://a\"\nt;", {2, 1}, {1, 15}},
    CodeEndCase{"an escaped quote keeps the string open", "s = \"a\\\" // b\"\nt;", {2, 1}, {1, 15}},
    CodeEndCase{"a quote in a character", "c = '\"' // q\nt;", {2, 1}, {1, 8}},
    CodeEndCase{"a /* in a string opens no comment", "s = \"/*\"\nt;", {2, 1}, {1, 9}},
    CodeEndCase{"nothing before: the place itself", "// only\nint b;", {2, 1}, {2, 1}}),
    [](const auto &info) { return test::caseName(info.index, info.param.what); });

TEST(Diagnostics, AfterPreviousTextSkipsBlankLinesAndStopsAtTheStart)
{
    SourceText text("int a = 1\r\n\r\n   \t\r\n  printf();\r\n");
    EXPECT_EQ(text.afterPreviousCode({4, 3}), (SourcePlace{1, 10}));
    EXPECT_EQ(text.afterPreviousCode({4, 11}), (SourcePlace{4, 11}));
    EXPECT_EQ(text.afterPreviousCode({1, 1}), (SourcePlace{1, 1}));
    EXPECT_EQ(text.afterPreviousCode({9, 1}), (SourcePlace{4, 12}));   // a place past the end
}

// The real g++ on fixtures: rows as from the captured output, so a changed
// compiler is noticed here first.
TEST(Diagnostics, RealCompilerGivesTheCapturedRows)
{
    for (const char *name : {"missing_semicolon", "no_using_std", "misspelled_main", "beginner_warnings",
                             "missing_cstdio"}) {
        CompileCommand command = makeCompileCommand(std::string(name) + ".cpp", "/dev/null");
        std::string line = "cd '" + kFixtures + "' &&";
        for (const auto &[key, value] : command.environment)
            line += " " + key + "=" + value;
        for (const std::string &word : command.argv)
            line += " '" + word + "'";
        FILE *pipe = popen((line + " 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string log;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            log.append(buffer, n);
        std::vector<Diagnostic> expected = diagnose(name);
        bool failed = std::any_of(expected.begin(), expected.end(),
                                  [](const Diagnostic &d) { return d.severity == Severity::Error; });
        EXPECT_EQ(pclose(pipe) != 0, failed) << name;
        EXPECT_EQ(consoleRows(diagnoseCompile(log, std::string(name) + ".cpp", readFixture(std::string(name) + ".cpp"),
                                              CodePage::utf8())),
                  consoleRows(expected))
            << log;
    }
}

} // namespace
