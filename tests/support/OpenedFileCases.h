#pragma once

#include <string>

namespace lanque::test {

// A file as it is on disk and as the editor shows it once opened: folded
// only in code, and only when there is something to fold.
struct OpenedFileCase {
    const char *what;
    std::string file;
    std::string shown;   // the same as file: nothing folded, nothing changed
};

inline const OpenedFileCase kOpenedFileCases[] = {
    {"punctuation in a string, a character and comments stays",
     "int main()\r\n{\r\n    printf(\"他说：“你好”，\");   // 注释（一）；\r\n    char c = '，';\r\n}\r\n",
     "int main()\r\n{\r\n    printf(\"他说：“你好”，\");   // 注释（一）；\r\n    char c = '，';\r\n}\r\n"},
    {"punctuation in code is folded, a string's is kept",
     "int a，b；\nputs(\"x；y\")；\n/* （） */\n",
     "int a,b;\nputs(\"x；y\");\n/* （） */\n"},
};

} // namespace lanque::test
