/*
 * Maps g++ and linker messages to hints in Chinese, as pure data whose order carries meaning.
 * addBeginnerHints walks the rules from the top for each diagnostic, searching the message and its
 * notes, and stops at the first rule that matches, has a value for every braced name in its text,
 * and finds its place. A narrow rule therefore has to stand above the broader one that would also
 * match. Many neighbours share one pattern on purpose: the first needs a value or a place, and the
 * next takes over when that is missing.
 */
#include "BeginnerHints.h"

#include <array>

namespace lanque {

namespace {

using P = HintPlace;

// Patterns read the C locale's messages: English, ASCII quotes.
constexpr std::array kRules{
    HintRule{"", "「{char}」是中文输入法打出的符号，代码里要用英文输入法输入，这里应为 {instead}"},
    HintRule{"", "「{char}」是中文输入法打出的符号，不能写在代码里：切换到英文输入法重新输入"},
    HintRule{"was not declared in this scope|does not name a type|^stray '[^']+' in program",
             "「{chinese}」是写在代码里的中文：说明文字要写成注释，前面加 //；要输出的文字要放在双引号 \"\" 里"},
    // An `if (…);` ends at its `;`: the else finds no if.
    HintRule{"'else' without a previous 'if'",
             "if (…) 后面多了分号 ;：这个 if 到分号就结束了，后面的 else 找不到它。去掉 if 条件后面的 ;",
             P::AtEmptyIfBody},
    HintRule{"'else' without a previous 'if'",
             "else 前面的 if 只管紧跟的一句：if 后面有多句时要用 { } 括起来，else 紧跟在 } 后面"},
    HintRule{"empty body in an 'if' statement", "if (…) 后面紧跟着分号 ;，条件成立时什么也不做：去掉这个分号"},
    HintRule{"this '(if|else|for|while)' clause does not guard",
             "$1 只管紧跟的一句：下一句缩进得像受它管，其实不受。要管多句请用 { } 括起来"},
    HintRule{"expected ';' before '\\{' token", "少了右括号 )：这一行有 {openParens} 个 ( 没有配对，在 { 前面补上 )",
             P::AfterPreviousCode},
    HintRule{"expected (?:',' or )?';' before", "上一句的末尾少了分号 ;", P::AfterPreviousCode},
    HintRule{"expected ';'", "这里少了分号 ;"},
    HintRule{"expected '\\)' before", "少了右括号 )：第{noteLine}行的 ( 没有配对的 )", P::AtFirstNote},
    HintRule{"expected '\\)' before", "少了右括号 )：括号要成对"},
    HintRule{"expected unqualified-id before",
             "这个 } 多了：函数到这里就结束了，后面的语句落到了函数外面。检查 { 和 } 是否配对，删去多余的 }",
             P::AtBraceBefore},
    HintRule{"expected declaration before '\\}' token", "这个 } 多了：前面的 { 和 } 已经配对完了，删去多余的 }"},
    HintRule{"'(?:std::)?([^']+)' is defined in header '<([^>]+)>'",
             "用 $1 要先包含它的头文件：在文件开头加上 #include <$2>"},
    HintRule{"'([^']+)' was not declared in this scope; did you mean 'std::\\1'",
             "$1 属于标准库 std：在 #include 下面加一行 using namespace std;，或者写成 std::$1"},
    HintRule{"'([^']+)' was not declared in this scope", "用 $1 要先包含它的头文件：在文件开头加上 #include <{header}>"},
    HintRule{"'([^']+)' (?:was not declared in this scope|does not name a type|is not a member of 'std')",
             "没有叫 $1 的名字：是不是想写 {nearName}？"},
    HintRule{"'([^']+)' (?:was not declared in this scope|does not name a type); did you mean '([^']+)'",
             "没有叫 $1 的名字：是不是想写 $2？"},
    HintRule{"'([^']+)' was not declared in this scope",
             "$1 还没有声明：检查是否拼错；变量要先定义再使用，函数要在调用之前写出或声明；"
             "标准库里的名字要包含它的头文件"},
    HintRule{"'([^']+)' does not name a type", "$1 不是类型的名字：检查是否拼错，以及是否包含了它的头文件"},
    HintRule{"'([^']+)' is not a member of 'std'", "标准库 std 里没有 $1：检查拼写，以及是否包含了它的头文件"},
    HintRule{"^([^:]+): No such file or directory",
             "找不到头文件 $1：检查文件名是否拼错，常用的有 iostream、cstdio、cmath、cstring、string、algorithm"},
    HintRule{"expected '\\}' at end of input", "少了右花括号 }：第{noteLine}行的 { 没有配对的 }"},
    HintRule{"expected '\\}' at end of input", "少了右花括号 }：有一个 { 没有配对的 }"},
    HintRule{"missing terminating ([\"']) character", "少了结尾的引号 $1：引号要成对，并写在同一行里"},
    HintRule{"unterminated comment", "这个 /* 注释没有结尾：在注释末尾加上 */，或者每行注释都用 // 开头"},
    HintRule{"stray '\\\\' in program", "代码里多了反斜杠 \\：除号要写 /，反斜杠只能写在字符串或字符里（如 \"\\n\"）"},
    HintRule{"invalid conversion from '[^']*\\(\\*\\)\\([^']*\\)' to",
             "这里写的是函数本身，没有调用它：调用函数要在名字后面加括号，如 f()"},
    HintRule{"invalid conversion from 'const char\\*' to 'char'",
             "char 只能存一个字符，字符要用单引号，如 'A'；双引号 \"A\" 是字符串，存字符串请用 string"},
    HintRule{"invalid conversion from '([^']+)' to '([^']+)'", "类型不对：$1 类型的值不能直接当作 $2 使用"},
    HintRule{"cannot convert '([^']+)' to '([^']+)'", "类型不对：$1 类型的值不能直接当作 $2 使用"},
    HintRule{"conversion from '([^']+)' to non-scalar type '([^']+)'", "类型不对：$1 类型的值不能直接当作 $2 使用"},
    HintRule{"invalid types '[^']*\\[((?:long )?double|float)\\]' for array subscript",
             "数组下标必须是整数，这里是 $1：下标请用 int 变量，或写成 a[(int)i]"},
    HintRule{"no match for 'operator>>' \\(operand types are '[^']*istream.*'<unresolved overloaded function type>'",
             "cin >> 后面只能写变量：endl 只能用在 cout << 后面，去掉 >> endl"},
    HintRule{"no match for 'operator>>' \\(operand types are '[^']*ostream", "cout 输出要用 <<，cin 输入才用 >>"},
    HintRule{"no match for 'operator<<' \\(operand types are '[^']*istream", "cin 输入要用 >>，cout 输出才用 <<"},
    HintRule{"undefined reference to `main'",
             "程序里没有 main 函数：检查是否写了 int main()，名字有没有拼错（不是 mian、Main）"},
    HintRule{"undefined reference to `([^'(]+)",
             "$1 只有声明，没有写出函数体：写出这个函数，并检查名字和参数是否与声明一致"},
    HintRule{"redefinition of '[^']*\\bmain\\(\\)'", "程序里只能有一个 main 函数：第{noteLine}行已经有一个了，删去或合并其中一个",
             P::AtMessage, "第一个 main 函数在这里"},
    HintRule{"(?:redeclaration of|redefinition of|conflicting declaration) '(?:[^' (]+[ *&]+)*([A-Za-z_]\\w*)[^']*'",
             "$1 在第{noteLine}行已经定义过了：同一个名字只能定义一次，删去一处，或给其中一个换个名字",
             P::AtMessage, "这是第一次定义的地方"},
    HintRule{"'::main' must return 'int'", "main 函数要写成 int main()，不能写 void main()"},
    HintRule{"ISO C\\+\\+ forbids declaration of 'main' with no type", "main 前面要写 int：写成 int main()"},
    HintRule{"ISO C\\+\\+ forbids declaration of '([^']+)' with no type",
             "$1 前面少了类型：函数要写出返回类型，如 int $1(…)、void $1(…)"},
    HintRule{"return-statement with a value, in function returning 'void'",
             "void 函数不能返回值：要返回值就把函数名前面的 void 改成值的类型（如 int）；不返回值就只写 return;"},
    HintRule{"break statement not within loop or switch",
             "break 只能用在循环（for、while）或 switch 里：要提前结束程序请用 return 0;"},
    HintRule{"continue statement not within a loop", "continue 只能用在循环（for、while）里"},
    HintRule{"the value of '([^']+)' is not usable in a constant expression",
             "$1 是变量，这里只能写常量：case 后面要写固定的值（如 case 1:），要和变量比较请改用 if … else if"},
    HintRule{"multi-character character constant|character constant too long",
             "单引号里只能放一个字符（如 'y'）：一串字符要用双引号，如 \"yes\"，并用 string 存放"},
    HintRule{"too (?:many|few) arguments to function", "调用函数时参数的个数不对：要和函数定义的参数一一对应"},
    HintRule{"no matching function for call to", "没有能这样调用的函数：检查函数名，以及参数的个数和类型"},
    HintRule{"has no member named '([^']+)'; did you mean '([^']+)'", "没有叫 $1 的成员：是不是想写 $2？"},
    HintRule{"has no member named '([^']+)'", "没有叫 $1 的成员：检查拼写"},
    // Warnings.
    HintRule{"suggest parentheses around assignment used as truth value",
             "条件里的 = 是赋值，会改掉变量的值：比较是否相等要写 =="},
    HintRule{"format '%[^']*[^spn']' expects argument of type '[^']+\\*', but argument \\d+ has type '[^'*]+'",
             "scanf 读入变量时，变量前面要加 &，如 scanf(\"%d\", &n)"},
    HintRule{"format '%[^']*' expects argument of type '(?:const )?char\\*', but argument \\d+ has type '[^']*string",
             "printf、scanf 的 %s 不能直接用 string：输出可写成 s.c_str()，或改用 cout、cin"},
    HintRule{"format '(%[^']*)' expects argument of type '([^']+)', but argument \\d+ has type '([^']+)'",
             "格式 $1 要配 $2 类型的值，这里给的是 $3：int 用 %d，long long 用 %lld，double 输出用 %f、"
             "scanf 读入用 %lf，char 用 %c，字符串用 %s"},
    HintRule{"'([^']+)' (?:is|may be) used uninitialized",
             "变量 $1（第{noteLine}行定义）还没有赋值就被使用了：定义时给它一个初值，如 $1 = 0"},
    HintRule{"'([^']+)' (?:is|may be) used uninitialized", "变量 $1 还没有赋值就被使用了：定义时给它一个初值，如 $1 = 0"},
    HintRule{"the address of '(?:[^' (]+[ *&]+)*([A-Za-z_]\\w*)\\([^']*' will (?:never be NULL|always evaluate as 'true')",
             "$1 是函数：调用它要在函数名后面加括号 ()，这里用的是函数本身"},
    HintRule{"no return statement in function returning non-void",
             "这个函数要返回一个值，却没有 return 语句：在函数末尾加上 return 语句"},
    HintRule{"control reaches end of non-void function",
             "这个函数要返回一个值，却有走到末尾也没有 return 的情况：在函数末尾补上 return 语句"},
    HintRule{"comparison is always (?:true|false) due to limited range of data type",
             "这个比较的结果总是一样：比较的值超出了这个类型能存的范围"},
    HintRule{"statement has no effect", "这一句什么也没有做：检查是否少写了什么，或把 = 写成了 =="},
    HintRule{"this statement may fall through", "这个 case 做完会接着做下一个 case：末尾通常要加 break;"},
    HintRule{"operation on '([^']+)' may be undefined", "$1 在同一句里既被修改又被使用，结果不确定：分成两句写"},
    HintRule{"comparison with string literal", "字符数组不能用 == 和字符串比较：用 strcmp(a, \"abc\") == 0，或改用 string"},
    HintRule{"^g\\+\\+: not found$", "找不到编译器 g++：请先用“关于 → 安装环境”安装，装好后再编译"},
    HintRule{"cannot open output file", "上一次运行的程序可能还开着：关掉它的窗口再编译"},
};

} // namespace

// Rules with the same pattern work as a chain of fallbacks. Among those for undeclared names,
// 'sqrt' gets the header rule, because {header} becomes cmath. For 'cuot' there is no such header,
// so that rule is passed over and {nearName} offers cout, one swap away. A name with neither value
// reaches the general advice to check the spelling or declare it first. The same holds for places:
// the 'else' rule with AtEmptyIfBody applies only if an earlier empty-body warning is among the
// rows, otherwise the rule below it explains the missing braces. Moving a fallback above its
// partner would hide the partner.
std::span<const HintRule> beginnerHintRules()
{
    // The array has static storage, so the span and the strings it leads to stay valid for the
    // whole run, and its length follows from the entries. The caller compiles the patterns once in
    // this order and pairs them with the rules by index, so the order must not change at run time.
    // Order also settles overlapping patterns: format '%d' expecting 'int*' but given 'int'
    // matches both the scanf rule about a missing & and the general format rule, and the first one
    // wins. Given '%d' expecting 'int' but receiving 'int*', only the general rule matches.
    return kRules;
}

} // namespace lanque
