#pragma once

// Checking as you type, as data for both windows' tests: the program is
// pasted into the edit box, then each step's edit is made through real
// keys, and the test waits (bounded) for the check to come back with the
// rows and marks the step names, without 编译运行.

#include <string>
#include <vector>

namespace lanque::test {

struct LiveCheckStep {
    std::string name;
    std::string after;         // the caret goes just after the first occurrence of this text
    int backspaces = 0;        // Backspace pressed there, then
    std::string typed;         // this typed
    std::vector<int> marked;   // the lines marked afterwards (from 1), the first row's first; none: the list is hidden
    std::string message;       // part of the first row's text
};

inline const std::string kLiveCheckProgram =
    "#include <cstdio>\n"
    "int main()\n"
    "{\n"
    "    std::puts(\"你好\");\n"
    "    int n = 1;\n"
    "    return n;\n"
    "}\n";

inline const std::vector<LiveCheckStep> kLiveCheckSteps = {
    {"a name typed wrong is marked", "return ", 0, "x", {6}, "「xn」没有声明"},
    {"putting it right takes the row and the mark away", "return x", 1, "", {}, ""},
    // g++ then takes `int n = 1` into the statement: n is undeclared below.
    {"a deleted ; after Chinese text is marked", "(\"你好\");", 1, "", {4, 6}, "前面应有「;」"},
    {"typing it back takes them away", "(\"你好\")", 0, ";", {}, ""},
};

} // namespace lanque::test
