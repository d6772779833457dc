/*
 * Feeds readFaultReport the text that run-time checks, the standard library and the C runtime
 * print, and checks the kind, place and Chinese message it gives back. The recorded reports sit
 * with their programs in LANQUE_RUNTIME_DIR; shorter ones for other systems and wordings are
 * written into the tables. Two rules run through the tables: a place the report does not give is
 * 0, and numbers that cannot be worked out are left out of the message rather than guessed. The
 * last table holds output a program could print itself to look like a report.
 */
#include "CaseName.h"
#include "FaultReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace lanque;

namespace {

// Reads the file byte for byte, so line ends stay as recorded. A file that cannot be opened gives
// an empty string, which shows later as a fault that was not found.
std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(LANQUE_RUNTIME_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A report the checks wrote for one of the programs beside it (recorded on
// Linux with the check build's flags and variables), and what it reads as.
struct ReportCase {
    const char *program;   // NAME: NAME.cpp and NAME.report
    const char *kind;
    int line;
    // 0 when the report names a line but no column, as in the rows for the standard library's
    // checks.
    int column;
    const char *message;
};

class RecordedReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(RecordedReport, GivesTheFaultItsNumbersAndTheStudentsLine)
{
    const ReportCase &c = GetParam();
    std::string source = fixture(std::string(c.program) + ".cpp");
    // The file name tells which place in the stack is the student's; the source lets the column be
    // matched to a subscript, which the arrays of arrays below need to name the dimension.
    RunFault fault = readFaultReport(fixture(std::string(c.program) + ".report"), std::string(c.program) + ".cpp", source);
    EXPECT_TRUE(fault.found);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_EQ(fault.message, c.message);
    EXPECT_FALSE(fault.hint.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RecordedReport,
    ::testing::Values(
        ReportCase{"null_write", "null", 6, 8, "空指针：通过空指针（nullptr）读写了内存"},
        ReportCase{"stack_array", "index", 5, 12, "数组下标越界：下标是 10，数组只有 10 个元素（有效下标 0～9）"},
        ReportCase{"heap_array", "overflow", 5, 0,
                   "数组下标越界：访问了数组末尾之后的内存：下标是 10，数组只有 10 个元素（有效下标 0～9）"},
        ReportCase{"vector_index", "index", 7, 0, "下标越界：下标是 10，容器只有 10 个元素（有效下标 0～9）"},
        ReportCase{"vector_at", "at", 7, 0, "at() 下标越界：下标是 12，只有 10 个元素（有效下标 0～9）"},
        ReportCase{"divide_by_zero", "divide", 6, 24, "整数除以 0 或对 0 取余"},
        ReportCase{"signed_overflow", "overflow-int", 6, 9,
                   "整数溢出：2147483647 + 1 的结果超出了 int 能表示的范围"},
        ReportCase{"endless_recursion", "recursion", 5, 0, "栈溢出：递归太深，函数一直在调用自己"},
        ReportCase{"use_after_free", "use-after-free", 5, 0, "使用了已经释放（delete）的内存"},
        ReportCase{"huge_local_array", "stack-overflow", 2, 0, "栈溢出：函数里的局部数组太大"},
        ReportCase{"input_then_crash", "null", 10, 0, "空指针：通过空指针（nullptr）读写了内存"},
        ReportCase{"double_free", "double-free", 5, 0, "同一块内存被释放（delete）了两次"},
        ReportCase{"failed_assert", "assert", 6, 0, "assert 失败：条件 x > 0 不成立"},
        ReportCase{"uncaught_exception", "exception", 5, 0, "有异常没有被捕获（std::runtime_error）：程序被中止"},
        ReportCase{"missing_return", "no-return", 1, 5, "函数结束时没有 return 返回值"},
        // The library's assertions and checks a beginner reaches.
        ReportCase{"string_index", "index", 7, 0,
                   "字符串下标越界：下标超过了字符串的长度（size()），有效下标是 0～size()-1"},
        ReportCase{"substr_past_end", "position", 6, 0,
                   "字符串的位置越界：substr 的位置是 10，字符串只有 3 个字符（位置只能是 0～3）"},
        ReportCase{"insert_past_end", "position", 5, 0,
                   "字符串的位置越界：insert 或 replace 的位置是 9，字符串只有 3 个字符（位置只能是 0～3）"},
        ReportCase{"empty_front", "empty", 6, 0, "对空的容器调用了 front()：容器里一个元素也没有"},
        ReportCase{"empty_pop_back", "empty", 5, 0, "对空的容器调用了 pop_back()：容器里一个元素也没有"},
        ReportCase{"stack_pop", "empty", 5, 0, "对空的容器调用了 pop()：容器里一个元素也没有"},
        ReportCase{"pq_top", "empty", 6, 0, "对空的容器调用了 top()：容器里一个元素也没有"},
        ReportCase{"string_back", "empty", 6, 0, "对空的容器调用了 back()：容器里一个元素也没有"},
        ReportCase{"deref_end", "iterator", 6, 0,
                   "迭代器越界：对 end()（最后一个元素之后的位置）取了值，常见于 find() 没有找到的时候"},
        ReportCase{"invalidated", "iterator", 8, 0,
                   "使用了失效的迭代器：它没有指向任何元素（没有赋值，或容器在 push_back、insert、erase 之后让它失效了）"},
        ReportCase{"inc_end", "iterator", 7, 0, "迭代器越界：已经到了 end() 还在往后移（++）"},
        ReportCase{"erase_end", "iterator", 5, 0,
                   "erase 了 end()：end() 不是元素，不能删除（常见于 find() 没有找到的时候）"},
        ReportCase{"mixed_iterators", "iterator", 6, 0,
                   "迭代器范围 [first, last) 不对：两个迭代器不属于同一个容器，或 first 在 last 之后"},
        ReportCase{"vector_insert_bad", "iterator", 5, 0, "insert 或 erase 用了另一个容器的迭代器"},
        ReportCase{"strlen_null", "null", 5, 11, "空指针：把空指针（nullptr）传给了库函数的第 1 个参数"},
        ReportCase{"delete_middle", "bad-free", 4, 0,
                   "delete（或 free）的指针不是 new 当初给的那一个：它指向那块 16 字节内存开头之后的第 4 个字节"},
        ReportCase{"delete_local", "bad-free", 5, 0, "delete 了局部变量的地址：只有 new 出来的内存才能 delete"},
        // Arrays of arrays: the overrun dimension, by the subscript the column points at, and its own size.
        ReportCase{"array2d", "index", 5, 8, "数组下标越界：第 1 维的下标是 3，这一维只有 3 个元素（有效下标 0～2）"},
        ReportCase{"array3d", "index", 5, 11, "数组下标越界：第 2 维的下标是 3，这一维只有 3 个元素（有效下标 0～2）"},
        ReportCase{"array2d_inner", "index", 5, 11, "数组下标越界：第 2 维的下标是 5，这一维只有 4 个元素（有效下标 0～3）"}),
    [](const auto &info) { return test::caseName(info.index, info.param.program); });

// Reports as other systems and versions word them, cut to what matters.
struct TextCase {
    // An empty kind stands for text that holds no fault.
    const char *report;
    const char *kind;
    int line;
    const char *message;
};

class ReportText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReportText, ReadsAsTheTableSays)
{
    const TextCase &c = GetParam();
    // Some reports below say /tmp/test.cpp or just test.cpp while this is a full Windows path, so
    // the match has to go by the last part of the path, with either slash.
    RunFault fault = readFaultReport(c.report, "C:\\Users\\学生\\test.cpp");
    EXPECT_EQ(fault.found, c.kind[0] != '\0');
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.message, c.message);
}

// The global's numbers come from bytes: 16 past an end at 80, read 8 at a time, give index (80 +
// 16) / 8 = 12 of 80 / 8 = 10 elements. In the memset row 10 bytes do not hold a whole number of
// 20-byte elements, so the message has no numbers, and the line comes from frame #1 because frame
// #0 is in the library. gtest needs distinct test names; kinds repeat here and one is empty, so
// caseName gets the index as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReportText,
    ::testing::Values(
        // MinGW's libstdc++ assertions: no numbers, no stack.
        TextCase{"C:/msys64/mingw64/include/c++/13.2.0/bits/stl_vector.h:1125: std::vector<_Tp, _Alloc>::reference "
                 "std::vector<_Tp, _Alloc>::operator[](size_type) [with _Tp = int; size_type = long long unsigned "
                 "int]: Assertion '__n < this->size()' failed.\n",
                 "index", 0, "下标越界：下标不小于容器的元素个数（size()）"},
        // MinGW's C runtime's assert: the condition (the line comes from gdb).
        TextCase{"Assertion failed: x > 0, file C:\\Users\\学生\\test.cpp, line 6\r\n\r\n", "assert", 0,
                 "assert 失败：条件 x > 0 不成立"},
        // A newer AddressSanitizer says "after" and names a global.
        TextCase{"==1==ERROR: AddressSanitizer: global-buffer-overflow on address 0x1 at pc 0x2 bp 0x3 sp 0x4\n"
                 "READ of size 8 at 0x1 thread T0\n"
                 "    #0 0x5 in main C:\\Users\\学生\\test.cpp:9\n\n"
                 "0x1 is located 16 bytes after global variable 'v' defined in 'test.cpp:3' (0x7) of size 80\n",
                 "overflow", 9, "数组下标越界：访问了数组末尾之后的内存：下标是 12，数组只有 10 个元素（有效下标 0～9）"},
        // Bytes that do not divide into elements of the accessed size give no numbers.
        TextCase{"==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1 at pc 0x2 bp 0x3 sp 0x4\n"
                 "WRITE of size 20 at 0x1 thread T0\n"
                 "    #0 0x5 in __interceptor_memset sanitizer_common_interceptors.inc:799\n"
                 "    #1 0x6 in main /tmp/test.cpp:4\n\n"
                 "0x1 is located 0 bytes to the right of 10-byte region [0x1,0xb)\n",
                 "overflow", 4, "数组下标越界：访问了数组末尾之后的内存"},
        // The fault is in a header only: no line of the student's.
        TextCase{"/usr/include/c++/12/bits/stl_algo.h:3:5: runtime error: division by zero\n"
                 "    #0 0x1 in std::f() /usr/include/c++/12/bits/stl_algo.h:3\n",
                 "divide", 0, "整数除以 0 或对 0 取余"},
        // An empty vector has no valid index at all.
        TextCase{"Error: attempt to subscript container with out-of-bounds index 0, but \n"
                 "container only holds 0 elements.\n",
                 "index", 0, "下标越界：下标是 0，容器只有 0 个元素（它是空的，没有可用的下标）"},
        // A far wild pointer is not called a null pointer.
        TextCase{"==1==ERROR: AddressSanitizer: SEGV on unknown address 0x602000100010 (pc 0x1 bp 0x2 sp 0x3 T0)\n"
                 "    #0 0x1 in main /tmp/test.cpp:7\n",
                 "wild", 7, "访问了不该访问的内存（地址 0x602000100010）：常见原因是下标越界太多或指针没有指向有效的内存"},
        // Any other debug-mode finding, its wrapped sentence on one line.
        TextCase{"/usr/include/c++/12/debug/safe_iterator.h:303:\nError: attempt to dereference a past-the-end\n"
                 "iterator.\n\nObjects involved in the operation:\n",
                 "iterator", 0, "迭代器越界：对 end()（最后一个元素之后的位置）取了值，常见于 find() 没有找到的时候"},
        TextCase{"/usr/include/c++/12/debug/safe_iterator.h:303:\nError: attempt to frobnicate a\n"
                 "container.\n\nObjects involved in the operation:\n",
                 "debug", 0, "标准库检查发现错误：attempt to frobnicate a container."},
        // Without the source: the overrun dimension's own size, and the rest of the type.
        TextCase{"test.cpp:5:8: runtime error: index 3 out of bounds for type 'int [3][4]'\n", "index", 5,
                 "数组下标越界：下标是 3，越界的这一维只有 3 个元素（有效下标 0～2）（从这一维起数组是 int [3][4]）"},
        // The program's own output on standard error is not a fault.
        TextCase{"debug: i = 3\nruntime is fine\n", "", 0, ""}),
    [](const auto &info) { return test::caseName(info.index, info.param.kind); });

// One report, "index 5 out of bounds for type 'int [4]'" at line 2, column
// `column`, over different source lines.
struct DimensionCase {
    const char *line;
    int column;
    const char *message;
};

// Columns count from 1 and have to point at a closing bracket. In the first line column 12 closes
// [j]; the bracket before it closes [b[i]], which follows g, so j is the second subscript. Column
// 8 closes [i], which follows b directly, so it is the first of its own chain and the message
// names no dimension. When the column is not on a bracket, the brackets do not match or the line
// is too short, the plain message is used instead of a guess.
TEST(FaultReport, TheSubscriptTheColumnPointsAtNamesTheDimension)
{
    const char *plain = "数组下标越界：下标是 5，数组只有 4 个元素（有效下标 0～3）";
    for (DimensionCase c : {DimensionCase{"  g[b[i]][j] = 1;", 12, "数组下标越界：第 2 维的下标是 5，这一维只有 4 个元素（有效下标 0～3）"},
                            DimensionCase{"  g[b[i]][j] = 1;", 8, plain},      // b[i]: a chain of its own
                            DimensionCase{"  g[1][2][j] = 1;", 12, "数组下标越界：第 3 维的下标是 5，这一维只有 4 个元素（有效下标 0～3）"},
                            DimensionCase{"  g[i] = 1;", 6, plain},
                            DimensionCase{"  g[i][j] = 1;", 5, plain},          // not at a ']'
                            DimensionCase{"  g]i][j] = 1;", 9, plain},          // no '[' to match
                            DimensionCase{"  short", 40, plain}}) {
        std::string report = "t.cpp:2:" + std::to_string(c.column) + ": runtime error: index 5 out of bounds for type 'int [4]'\n";
        RunFault fault = readFaultReport(report, "t.cpp", std::string("int main() {\r\n") + c.line + "\r\n}\r\n");
        EXPECT_EQ(fault.message, c.message) << c.line;
    }
}

TEST(FaultReport, TheFirstFaultWinsAndALongReportIsReadFromItsEnd)
{
    // The two reports are joined in the order they would be written: the overflow comes first and
    // hides the division.
    std::string report = fixture("signed_overflow.report") + fixture("divide_by_zero.report");
    EXPECT_EQ(readFaultReport(report, "signed_overflow.cpp").kind, "overflow-int");
    // Twice the limit of text before the report: reading just the first kMaxReportBytes would find
    // nothing, so the tail has to be kept. The newline gives the report a line of its own.
    std::string chatter(2 * kMaxReportBytes, 'x');
    RunFault fault = readFaultReport(chatter + "\n" + fixture("divide_by_zero.report"), "divide_by_zero.cpp");
    EXPECT_EQ(fault.kind, "divide");
    EXPECT_EQ(fault.line, 6);
}

} // namespace

namespace {

// Joins the copies with nothing between them, so a piece that is to be a line brings its own
// newline.
std::string repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// What a program may write to standard error itself, made to look like a
// report: read without a crash, numbers out of range as none.
struct HostileCase {
    // Used as the gtest name, so it is made of letters, digits and underscores and differs from
    // row to row.
    const char *name;
    // A std::string and not a const char *, because one report contains NUL bytes and others are
    // built at run time.
    std::string report;
    const char *kind;
    int line;
    std::string messageStart;
};

class HostileReport : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileReport, IsReadWithoutACrashAndWithNumbersInRange)
{
    const HostileCase &c = GetParam();
    RunFault fault = readFaultReport(c.report, "test.cpp");
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_TRUE(fault.message.starts_with(c.messageStart)) << fault.message.substr(0, 300);
    // The bound depends on kMaxShownBytes and not on the report: a line of 40000 bytes has to be
    // cut before it reaches the message.
    EXPECT_LE(fault.message.size(), 2 * kMaxShownBytes + 200);
    // A range would need the bound minus one, which a number too large for the integer type cannot
    // give.
    EXPECT_EQ(fault.message.find("～"), std::string::npos) << "no range from numbers out of range";
}

// Too large for a 64-bit integer, so a conversion has to be refused and not wrap round.
const std::string kBigNumber = "99999999999999999999999";

// An oversized line number becomes 0 while the kind is still read. The huge index and bound are
// shown as the digits they are, since that needs no arithmetic; the heap and stack rows need sums,
// so their messages stop before the numbers. In huge_stack_offsets the start, 9223372036854775807,
// still fits a signed 64-bit integer and the end does not. In nul_and_invalid_bytes the explicit
// length keeps the first NUL from ending the text, and the bytes e4 b8 begin a UTF-8 character
// that is never finished.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostileReport,
    ::testing::Values(
        HostileCase{"long_runtime_error", "test.cpp:3:5: runtime error: " + std::string(40000, 'x') + "\n",
                    "runtime", 3, "运行检查发现错误：xxxx"},
        HostileCase{"many_debug_errors", repeated("Error: attempt to frobnicate.\n", 1000), "debug", 0,
                    "标准库检查发现错误：attempt to frobnicate"},
        HostileCase{"one_long_debug_error", "Error: attempt to " + repeated("x\n", 30000) + "x.\n", "debug", 0,
                    "标准库检查发现错误：attempt to x x"},
        HostileCase{"huge_line_number", "test.cpp:99999999999:5: runtime error: division by zero\n", "divide", 0,
                    "整数除以 0"},
        HostileCase{"huge_frame_line", "runtime error: division by zero\n    #0 0x1 in main /t/test.cpp:99999999999:7\n",
                    "divide", 0, "整数除以 0"},
        HostileCase{"huge_index_and_bound",
                    "test.cpp:4:2: runtime error: index " + kBigNumber + " out of bounds for type 'int [" + kBigNumber +
                        "]'\n",
                    "index", 4, "数组下标越界：下标是 " + kBigNumber + "，数组只有 " + kBigNumber + " 个元素"},
        HostileCase{"huge_heap_sizes",
                    "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1\nREAD of size " + kBigNumber +
                        " at 0x1 thread T0\n    #0 0x5 in main /t/test.cpp:9\n\n0x1 is located " + kBigNumber +
                        " bytes to the right of " + kBigNumber + "-byte region [0x1,0xb)\n",
                    "overflow", 9, "数组下标越界：访问了数组末尾之后的内存"},
        HostileCase{"huge_stack_offsets",
                    "==1==ERROR: AddressSanitizer: stack-buffer-overflow on address 0x1\nWRITE of size 4 at 0x1\n"
                    "    #0 0x5 in main /t/test.cpp:6\n  This frame has 1 object(s):\n    [9223372036854775807, "
                    "99999999999999999999) 'a' (line 3) <== Memory access at offset 9223372036854775807 overflows\n",
                    "overflow", 6, "数组下标越界：访问了数组 a 之外的内存"},
        HostileCase{"nul_and_invalid_bytes", std::string("\0\xff\xfe runtime error: \xe4\xb8", 22) + "\n", "runtime", 0,
                    "运行检查发现错误："},
        HostileCase{"frames_without_places", "runtime error: division by zero\n" + repeated("    #1 0x1 in \n", 5000),
                    "divide", 0, "整数除以 0"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
