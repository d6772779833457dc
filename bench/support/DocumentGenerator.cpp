/*
 * Builds a repeatable C++ text by cycling one fixed function body under numbered names, so equal
 * line counts give identical bytes.
 */
#include "DocumentGenerator.h"

#include <array>

namespace lanque::bench {

namespace {

// The third entry must match kTypingStatement, which the keystroke bench searches for to choose
// its line.
const std::array<const char *, 12> kBody = {
    "    int total = 0; // 累加器",
    "    for (int i = 0; i < count; ++i) {",
    "        total += values[i] * 2 + offset;",
    "        if (total > limit && !done) printf(\"%d, %d\\n\", i, total);",
    "    }",
    "    double ratio = 12.5 / (total + 1);",
    "    std::string name = \"学生\" + std::to_string(id);",
    "    /* keep the result */",
    "    result.push_back(compute(ratio, -5, name));",
    "    cout << \"总分: \" << total << endl;",
    "",
    "    return total;",
};

} // namespace

std::string generateCppDocument(int lines)
{
    std::string text = "#include <iostream>\r\nusing namespace std;\r\n";
    int written = 2;
    for (int f = 0; written < lines; ++f) {
        text += "int function" + std::to_string(f) + "(int count, int *values) {\r\n";
        ++written;
        for (size_t i = 0; i < kBody.size() && written < lines - 1; ++i, ++written)
            text += std::string(kBody[i]) + "\r\n";
        text += "}\r\n";
        ++written;
    }
    return text;
}

} // namespace lanque::bench
