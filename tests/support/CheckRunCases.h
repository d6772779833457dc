#pragma once

// 检查运行 in a window, as data: the Qt window's test and the Win32
// window's test (under Wine, with the stand-in compiler calling the real
// cross-compiler) both run a program that goes wrong with no input and look
// for the problem list's row and the edit box's mark.

#include <string>
#include <vector>

namespace lanque::test {

struct CheckRunCase {
    std::string name;
    std::string source;          // UTF-8, the edit box's text
    int line;                    // 1-based: the row's line, marked as an error
    std::string linuxMessage;    // in the row on Linux (AddressSanitizer, UndefinedBehaviorSanitizer)
    std::string linuxValues;     // and, where gdb is installed, the values of the line's variables
    std::string windowsMessage;  // in the row on Windows (the trap, its line from gdb)
};

// The index and the pointer come from argc, which the compiler cannot see
// through: the checks meet them at run time.
inline const std::vector<CheckRunCase> kCheckRunCases = {
    {"a stack array written one past its end",
     "#include <cstdio>\n"
     "int main(int argc, char **)\n"
     "{\n"
     "    int a[10] = {};\n"
     "    int i = argc + 9;\n"
     "    a[i] = 1;   // 越界\n"
     "    std::printf(\"%d\\n\", a[0]);\n"
     "}\n",
     6, "数组下标越界：下标是 10，数组只有 10 个元素（有效下标 0～9）", "i = 10", "执行了非法指令"},
    {"a write through a null pointer",
     "int main(int argc, char **)\n"
     "{\n"
     "    int x = 0;\n"
     "    int *p = argc > 5 ? &x : nullptr;\n"
     "    *p = 5;\n"
     "    return x;\n"
     "}\n",
     5, "空指针", "p = 0x0", "执行了非法指令"},
};

} // namespace lanque::test
