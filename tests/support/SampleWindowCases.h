#pragma once

// 样例 in every window, as data: the Qt window's test and the Win32
// window's test (under Wine) both paste these cases into the panel, press
// 运行样例's key and read the panel, and POST the problem to the window's
// listener.

#include <string>
#include <vector>

namespace lanque::test {

// Adds the two numbers of its input; prints nothing for no input.
inline const std::string kSampleProgram =
    "#include <cstdio>\n"
    "int main()\n"
    "{\n"
    "    int a, b;\n"
    "    if (std::scanf(\"%d %d\", &a, &b) == 2)\n"
    "        std::printf(\"%d\\n\", a + b);\n"
    "    return 0;\n"
    "}\n";

// A case pasted as its input, then its expected output (the panel's
// 从剪贴板粘贴 twice), and what the panel shows for it after the run.
struct SampleWindowCase {
    std::string input;
    std::string expected;
    std::string verdict;             // the list's 结果 column
    std::string explanationHas;      // in the explanation line ("" for none)
    int firstDifference;             // the side-by-side row marked, -1: none
    std::vector<std::string> actualLines;   // the side-by-side view's 实际输出
};

inline const std::vector<SampleWindowCase> kSampleWindowCases = {
    {"1 2", "3\r\n", "通过", "", -1, {"3"}},
    {"2 2\n", "5\n", "答案错误", "第 1 行第 1 个字符不同", 0, {"4"}},
    {"x", "0\n", "答案错误", "没有输出", 0, {""}},
    {"1 1", "2    \n\n\n", "通过", "评测时按相同处理", -1, {"2"}},
};

// The problem the browser extension sends, and the cases that then appear.
inline const std::string kPostedProblem =
    R"({"name":"A. 加法","group":"练习","url":"https://example.org/a","interactive":false,"memoryLimit":256,)"
    R"("timeLimit":2000,"tests":[{"input":"3 4\n","output":"7\n"},{"input":"10 20\n","output":"30\n"}]})";
inline const std::vector<std::pair<std::string, std::string>> kPostedCases = {{"3 4\n", "7\n"}, {"10 20\n", "30\n"}};

} // namespace lanque::test

namespace lanque::test {

// 添加 then 编辑 through the edit dialog: what is typed into its 输入 and
// 期望输出 boxes (Enter as a line break), and the case kept afterwards.
struct CaseDialogStep {
    std::string button;      // 添加 or 编辑
    std::string input;
    std::string expected;
};

inline const std::vector<CaseDialogStep> kCaseDialogSteps = {
    {"添加", "5 6", "11\n"},
    {"编辑", "5 6\n7 8", "11\n15\n"},
};
inline const std::pair<std::string, std::string> kCaseAfterDialogs = {"5 6\n7 8\n", "11\n15\n"};

} // namespace lanque::test
