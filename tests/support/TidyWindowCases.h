#pragma once

#include <string>
#include <vector>

namespace lanque::test {

// 整理代码 (Ctrl+Shift+A) in a window, with the default indentation (tabs):
// a file opened in the window, the caret placed after `caretAfter` or the
// bytes from `selectFrom` to the end of `selectTo` selected, then the key.
// The text becomes `expected` with the caret after `caretAfterTidy` on line
// `caretLine`; a change is one undo step back to the file.
struct TidyWindowCase {
    std::string name;
    std::string file;
    std::string caretAfter;
    std::string selectFrom, selectTo;
    std::string expected;
    std::string caretAfterTidy;
    int caretLine = 0;
};

inline const std::string kMessyFile =
    "// 中文注释 a=b\r\nint main(){\r\nint a=1;\r\nif(a){\r\nputs(\"你好,世界\");\r\n}\r\n}\r\n";
inline const std::string kTidyFile =
    "// 中文注释 a=b\r\nint main() {\r\n\tint a = 1;\r\n\tif (a) {\r\n\t\tputs(\"你好,世界\");\r\n\t}\r\n}\r\n";

inline const std::vector<TidyWindowCase> kTidyWindowCases = {
    {"whole text", kMessyFile, "puts(\"你好", "", "", kTidyFile, "puts(\"你好", 4},
    {"selected lines", kMessyFile, "", "int a", "if(a)",
     "// 中文注释 a=b\r\nint main(){\r\n\tint a = 1;\r\n\tif (a) {\r\nputs(\"你好,世界\");\r\n}\r\n}\r\n", "if (a)", 3},
    {"already tidy", kTidyFile, "int a", "", "", kTidyFile, "int a", 2},
};

} // namespace lanque::test
