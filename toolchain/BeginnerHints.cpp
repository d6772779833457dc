#include "BeginnerHints.h"

#include "OddCharacter.h"

#include <array>
#include <optional>
#include <regex>
#include <string>

namespace lanque {

namespace {

// Patterns read the C locale's messages: English, ASCII quotes.
constexpr std::array kRules{
    HintRule{"", "「{char}」是中文输入法打出的符号，代码里要用英文输入法输入，这里应为 {instead}"},
    HintRule{"", "「{char}」是中文输入法打出的符号，不能写在代码里：切换到英文输入法重新输入"},
    HintRule{"expected (?:',' or )?';' before", "上一句的末尾少了分号 ;", HintPlace::AfterPreviousText},
    HintRule{"expected ';'", "这里少了分号 ;"},
    HintRule{"'std::([^']+)' is defined in header '<([^>]+)>'",
             "用 $1 要先包含它的头文件：在文件开头加上 #include <$2>"},
    HintRule{"'([^']+)' was not declared in this scope; did you mean 'std::\\1'",
             "$1 属于标准库 std：在 #include 下面加一行 using namespace std;，或者写成 std::$1"},
    HintRule{"'([^']+)' was not declared in this scope; did you mean '([^']+)'",
             "没有叫 $1 的名字：是不是想写 $2？"},
    HintRule{"'([^']+)' was not declared in this scope",
             "$1 还没有声明：检查是否拼错；变量要先定义再使用，函数要在调用之前写出或声明；"
             "标准库里的名字要包含它的头文件"},
    HintRule{"'([^']+)' is not a member of 'std'", "标准库 std 里没有 $1：检查拼写，以及是否包含了它的头文件"},
    HintRule{"^([^:]+): No such file or directory",
             "找不到头文件 $1：检查文件名是否拼错，常用的有 iostream、cstdio、cmath、cstring、string、algorithm"},
    HintRule{"expected '\\}' at end of input", "少了右花括号 }：第{noteLine}行的 { 没有配对的 }"},
    HintRule{"expected '\\}' at end of input", "少了右花括号 }：有一个 { 没有配对的 }"},
    HintRule{"missing terminating ([\"']) character", "少了结尾的引号 $1：引号要成对，并写在同一行里"},
    HintRule{"invalid conversion from '([^']+)' to '([^']+)'", "类型不对：$1 类型的值不能直接当作 $2 使用"},
    HintRule{"cannot convert '([^']+)' to '([^']+)'", "类型不对：$1 类型的值不能直接当作 $2 使用"},
    HintRule{"conversion from '([^']+)' to non-scalar type '([^']+)'", "类型不对：$1 类型的值不能直接当作 $2 使用"},
    HintRule{"undefined reference to `main'",
             "程序里没有 main 函数：检查是否写了 int main()，名字有没有拼错（不是 mian、Main）"},
    HintRule{"undefined reference to `([^'(]+)",
             "$1 只有声明，没有写出函数体：写出这个函数，并检查名字和参数是否与声明一致"},
    HintRule{"'::main' must return 'int'", "main 函数要写成 int main()，不能写 void main()"},
    HintRule{"too (?:many|few) arguments to function", "调用函数时参数的个数不对：要和函数定义的参数一一对应"},
    HintRule{"no matching function for call to", "没有能这样调用的函数：检查函数名，以及参数的个数和类型"},
    HintRule{"has no member named '([^']+)'; did you mean '([^']+)'", "没有叫 $1 的成员：是不是想写 $2？"},
    HintRule{"has no member named '([^']+)'", "没有叫 $1 的成员：检查拼写"},
    HintRule{"no return statement in function returning non-void",
             "这个函数要返回一个值，却没有 return 语句：在函数末尾加上 return 语句"},
    HintRule{"^g\\+\\+: not found$", "找不到编译器 g++：请先用“关于 → 安装环境”安装，装好后再编译"},
    HintRule{"cannot open output file", "上一次运行的程序可能还开着：关掉它的窗口再编译"},
};

// What a rule's text may name besides the pattern's groups.
struct HintValues {
    std::optional<OddCharacter> odd;
    int noteLine = 0;
};

bool replaceAll(std::string &text, const std::string &name, const std::string &value)
{
    if (text.find(name) == std::string::npos)
        return true;
    if (value.empty())
        return false;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return true;
}

// The rule's text filled in; nothing when it names a value that is missing.
std::optional<std::string> fill(const HintRule &rule, const std::smatch &groups, const HintValues &values)
{
    std::string text = rule.text;
    for (size_t i = 1; i < groups.size() && i <= 9; ++i)
        replaceAll(text, "$" + std::to_string(i), groups[i].str());
    bool complete = replaceAll(text, "{char}", values.odd ? values.odd->text : "") &&
                    replaceAll(text, "{instead}", values.odd ? values.odd->instead : "") &&
                    replaceAll(text, "{noteLine}", values.noteLine > 0 ? std::to_string(values.noteLine) : "");
    return complete ? std::optional(text) : std::nullopt;
}

const std::vector<std::regex> &compiledRules()
{
    static const std::vector<std::regex> compiled = [] {
        std::vector<std::regex> out;
        for (const HintRule &rule : kRules)
            out.emplace_back(rule.pattern);
        return out;
    }();
    return compiled;
}

// The message and its notes, one a line, and the values the texts use.
std::string subjectOf(const Diagnostic &d, HintValues &values)
{
    std::string subject = d.message;
    for (const DiagnosticNote &note : d.notes) {
        subject += "\n" + note.message;
        if (values.noteLine == 0)
            values.noteLine = note.line;
    }
    values.odd = findOddCharacter(d.message);
    return subject;
}

// std::regex walks a subject recursively: longer messages (template
// errors) get no hint rather than a deep stack.
constexpr size_t kLongestSubject = 4000;

void addHint(Diagnostic &d, const SourceText &source)
{
    HintValues values;
    std::string subject = subjectOf(d, values);
    if (subject.size() > kLongestSubject)
        return;
    for (size_t i = 0; i < kRules.size(); ++i) {
        std::smatch groups;
        if (!std::regex_search(subject, groups, compiledRules()[i]))
            continue;
        std::optional<std::string> text = fill(kRules[i], groups, values);
        if (!text)
            continue;
        d.hint = *text;
        if (kRules[i].place == HintPlace::AfterPreviousText && d.line > 0) {
            SourcePlace place = source.afterPreviousText({d.line, d.column});
            d.line = place.line;
            d.column = place.column;
        }
        return;
    }
}

} // namespace

std::span<const HintRule> beginnerHintRules()
{
    return kRules;
}

void addBeginnerHints(std::vector<Diagnostic> &diagnostics, const SourceText &source)
{
    for (Diagnostic &d : diagnostics)
        addHint(d, source);
}

} // namespace lanque
