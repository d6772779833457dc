/*
 * Pairs the texts that run-time checks print with Chinese messages and hints for a student. A
 * reader takes the table through the one function at the end and tries the patterns on a report;
 * the winning entry gives the kind, the message whose {N} slots its captures fill, and the hint.
 * Entries hold no code: the numbers field says which arithmetic the captures need, and the when
 * field separates entries that share a pattern. Order carries meaning, because several patterns
 * begin with the same words, so a narrow entry has to stand above the broader one that would also
 * match there.
 */
#include "FaultTable.h"

#include <array>

namespace lanque {

namespace {

// Shared by the index entries and the buffer overflow entries, since both usually come from the
// same loop mistake: with n = 10 elements the valid indexes are 0 to 9, so a loop running while i
// <= n makes one extra step and touches index 10. It names no captured number, which lets it also
// serve entries whose pattern captures nothing, such as the assertion on __n.
constexpr const char *kIndexHint = "检查下标的计算和循环条件：是 i < n 还是 i <= n";
// Serves the null entries where the program itself goes through the pointer; the entry for a null
// library argument has its own advice. The SEGV pattern takes seven zeros and then five free hex
// digits, so addresses up to 0x0000000fffff count as null: a member 16 bytes into a null object
// faults at 0x000000000010, not at 0. An address such as 0x000000100000 fails it and falls to the
// "wild" entry below, which accepts any hex address and so has to stay after it.
constexpr const char *kNullHint = "使用指针前先确认它指向了真实的变量或 new 出来的内存，不是 nullptr";
// Lists front(), back(), top() and pop() together because it is used by three entries, and the
// last of them cannot tell which call failed. The first two capture the function's name from the
// signature printed before the assertion or error; the third matches the bare text and is the
// fallback when no signature fits.
constexpr const char *kEmptyHint = "先用 empty() 或 size() 确认容器里有元素，再取 front()、back()、top() 或 pop()";
// Fits one entry only: at() reports a bad index by throwing std::out_of_range, so the text comes
// from the runtime's terminate message. That entry and the two "position" ones have to stand above
// the general "exception" entry, which begins with the same words and would otherwise win with a
// message that lacks the index and the size.
constexpr const char *kAtHint = "at() 在下标越界时抛出异常：检查下标和容器的 size()";

using N = FaultNumbers;

// Captures are counted by opening parenthesis, so a new plain group renumbers the {N} after it;
// use (?:…) for grouping alone. For "index 5 out of bounds for type 'int [3][4]'" the first entry
// captures 5, "int [3][4]" and the nested 3, hence ElementsOfThird. Skips such as {0,12}? bound
// how many lines may lie between two parts of a report; beyond that the plainer overflow entry
// still matches, without numbers. The last three entries are catch-alls and must stay last. A
// pattern must not contain a parenthesis followed by a double quote, which would end the raw
// string.
constexpr std::array kTable{
    // An array of arrays: the type is the rest of the array from the
    // overrun dimension on, whose own size is its first bound.
    FaultEntry{"index", R"(runtime error: index (-?\d+) out of bounds for type '([^'\[]*\[(\d+)\](?:\[\d+\])+)')",
               "数组下标越界：下标是 {1}，越界的这一维只有 {3} 个元素{range}（从这一维起数组是 {2}）", kIndexHint,
               N::ElementsOfThird, FaultWhen::Always, "数组下标越界：第 {dimension} 维的下标是 {1}，这一维只有 {3} 个元素{range}"},
    FaultEntry{"index", R"(runtime error: index (-?\d+) out of bounds for type '[^'\[]*\[(\d+)\]')",
               "数组下标越界：下标是 {1}，数组只有 {2} 个元素{range}", kIndexHint, N::Elements, FaultWhen::Always,
               "数组下标越界：第 {dimension} 维的下标是 {1}，这一维只有 {2} 个元素{range}"},
    FaultEntry{"index", R"(Error: attempt to subscript container with out-of-bounds index (\d+), but\s+container only holds (\d+) elements)",
               "下标越界：下标是 {1}，容器只有 {2} 个元素{range}", kIndexHint, N::Elements},
    FaultEntry{"at", R"(terminate called after throwing an instance of 'std::out_of_range'\s+what\(\):\s+\S+: __n \(which is (\d+)\) >= this->size\(\) \(which is (\d+)\))",
               "at() 下标越界：下标是 {1}，只有 {2} 个元素{range}", kAtHint, N::Elements},
    // libstdc++ inserts by replacing: both say replace.
    FaultEntry{"position", R"(terminate called after throwing an instance of 'std::out_of_range'\s+what\(\):\s+basic_string::replace: __pos \(which is (\d+)\) > this->size\(\) \(which is (\d+)\))",
               "字符串的位置越界：insert 或 replace 的位置是 {1}，字符串只有 {2} 个字符（位置只能是 0～{2}）",
               "substr、erase、insert、replace 的第一个参数是位置：先确认它不超过 size()"},
    FaultEntry{"position", R"(terminate called after throwing an instance of 'std::out_of_range'\s+what\(\):\s+basic_string::(\w+): __pos \(which is (\d+)\) > this->size\(\) \(which is (\d+)\))",
               "字符串的位置越界：{1} 的位置是 {2}，字符串只有 {3} 个字符（位置只能是 0～{3}）",
               "substr、erase、insert、replace 的第一个参数是位置：先确认它不超过 size()"},
    FaultEntry{"index", R"(Assertion '__pos <= size\(\)' failed)",
               "字符串下标越界：下标超过了字符串的长度（size()），有效下标是 0～size()-1", kIndexHint},
    FaultEntry{"index", R"(Assertion '__n < this->size\(\)' failed)",
               "下标越界：下标不小于容器的元素个数（size()）", kIndexHint},
    FaultEntry{"index", R"(Assertion '__idx < _Nm' failed)",
               "下标越界：下标不小于 array 的元素个数", kIndexHint},
    FaultEntry{"empty", R"(::(\w+)\(\)(?: const)? \[with [^\n]*\]: Assertion '!(?:this->)?empty\(\)' failed)",
               "对空的容器调用了 {1}()：容器里一个元素也没有", kEmptyHint},
    FaultEntry{"empty", R"(::(\w+)\(\)(?: const)?\s+\[with[^\n]*\n(?:[^\n]+\n){0,8}?\nError: attempt to access an element in an empty container)",
               "对空的容器调用了 {1}()：容器里一个元素也没有", kEmptyHint},
    FaultEntry{"empty", R"(Assertion '!(?:this->)?empty\(\)' failed|Error: attempt to access an element in an empty container)",
               "对空的容器取了元素或删除了元素（front()、back()、top()、pop()…）", kEmptyHint},
    FaultEntry{"assert", R"(Assertion [`']([^\n]*)' failed)",
               "assert 失败：条件 {1} 不成立", "assert 检查的条件在这里是假的：看看是哪个变量的值不对"},
    // The C runtime's assert on Windows (MinGW).
    FaultEntry{"assert", R"(Assertion failed: ([^\n]*?), file [^\n]*, line \d+)",
               "assert 失败：条件 {1} 不成立", "assert 检查的条件在这里是假的：看看是哪个变量的值不对"},
    FaultEntry{"exception", R"(terminate called after throwing an instance of '([^']+)'(\s+what\(\):\s+([^\n]*))?)",
               "有异常没有被捕获（{1}）：程序被中止", "用 try/catch 捕获它，或检查是哪一步抛出了它"},
    FaultEntry{"null", R"(runtime error: (load of|store to|member access within|member call on|reference binding to) null pointer)",
               "空指针：通过空指针（nullptr）读写了内存", kNullHint},
    FaultEntry{"null", R"(runtime error: null pointer passed as argument (\d+), which is declared to never be null)",
               "空指针：把空指针（nullptr）传给了库函数的第 {1} 个参数",
               "传给 strlen、strcpy、memcpy、printf 等函数的指针不能是空指针：先让它指向真实的数组或字符串"},
    FaultEntry{"null", R"(AddressSanitizer: SEGV on unknown address 0x0000000[0-9a-f]{5}\b)",
               "空指针：通过空指针（nullptr）读写了内存", kNullHint},
    FaultEntry{"wild", R"(AddressSanitizer: SEGV on unknown address (0x[0-9a-f]+))",
               "访问了不该访问的内存（地址 {1}）：常见原因是下标越界太多或指针没有指向有效的内存",
               "检查指针是否指向了有效的内存，下标是否在数组范围内"},
    FaultEntry{"overflow", R"(AddressSanitizer: heap-buffer-overflow[^\n]*\n(?:READ|WRITE) of size (\d+)[^\n]*\n(?:[^\n]*\n){0,12}?\S+ is located (\d+) bytes (?:to the right|after) (?:of )?(?:the )?(\d+)-byte region)",
               "数组下标越界：访问了数组末尾之后的内存{elements}", kIndexHint, N::HeapBytes},
    FaultEntry{"overflow", R"(AddressSanitizer: global-buffer-overflow[^\n]*\n(?:READ|WRITE) of size (\d+)[^\n]*\n(?:[^\n]*\n){0,12}?\S+ is located (\d+) bytes (?:to the right of|after) global variable '[^']*'[^\n]* of size (\d+))",
               "数组下标越界：访问了数组末尾之后的内存{elements}", kIndexHint, N::HeapBytes},
    FaultEntry{"overflow", R"(AddressSanitizer: stack-buffer-overflow[^\n]*\n(?:READ|WRITE) of size (\d+)[^\n]*\n(?:[^\n]*\n){0,12}?[^\n]*\[(\d+), (\d+)\) '([^']*)'[^\n]*<== Memory access at offset (\d+))",
               "数组下标越界：访问了数组 {4} 之外的内存{elements}", kIndexHint, N::StackBytes},
    FaultEntry{"overflow", R"(AddressSanitizer: (?:heap|stack|global)-buffer-(?:overflow|underflow))",
               "数组下标越界：访问了数组之外的内存", kIndexHint},
    FaultEntry{"use-after-free", R"(AddressSanitizer: heap-use-after-free)",
               "使用了已经释放（delete）的内存", "delete 之后不要再用这个指针；可以在 delete 后把它设为 nullptr"},
    FaultEntry{"use-after-scope", R"(AddressSanitizer: stack-use-after-(?:scope|return))",
               "使用了已经不存在的局部变量（它所在的函数或 {} 已经结束）", "不要返回局部变量的地址或引用"},
    FaultEntry{"double-free", R"(AddressSanitizer: attempting double-free)",
               "同一块内存被释放（delete）了两次", "每块 new 出来的内存只 delete 一次"},
    FaultEntry{"bad-free", R"(AddressSanitizer: attempting free on address which was not malloc\(\)-ed[^\n]*\n(?:[^\n]*\n){0,12}?\S+ is located (\d+) bytes inside of (\d+)-byte region)",
               "delete（或 free）的指针不是 new 当初给的那一个：它指向那块 {2} 字节内存开头之后的第 {1} 个字节",
               "delete 只能用 new 给的指针本身（数组的开头），不能是加减过的指针"},
    FaultEntry{"bad-free", R"(AddressSanitizer: attempting free on address which was not malloc\(\)-ed[^\n]*\n(?:[^\n]*\n){0,12}?Address \S+ is located in stack)",
               "delete 了局部变量的地址：只有 new 出来的内存才能 delete", "不是 new 出来的变量不要 delete，它会自己释放"},
    FaultEntry{"bad-free", R"(AddressSanitizer: (?:attempting free on address which was not malloc|alloc-dealloc-mismatch))",
               "释放内存的方式不对：new 配 delete，new[] 配 delete[]，不是 new 出来的不能 delete",
               "检查 delete 的指针是怎么得到的"},
    FaultEntry{"recursion", R"(AddressSanitizer: stack-overflow)",
               "栈溢出：递归太深，函数一直在调用自己", "检查递归的结束条件是否一定能达到", N::None,
               FaultWhen::Recursion},
    FaultEntry{"stack-overflow", R"(AddressSanitizer: stack-overflow)",
               "栈溢出：函数里的局部数组太大", "把大数组移到函数外面（全局变量），或改用 vector", N::None,
               FaultWhen::NoRecursion},
    FaultEntry{"memory", R"(AddressSanitizer: (?:out of memory|requested allocation size|allocation-size-too-big))",
               "申请的内存太多了", "检查 new 或 vector 的大小是否算错了（比如负数）"},
    FaultEntry{"overflow-int", R"(runtime error: signed integer overflow: ([^\n]*?) cannot be represented in type '([^']+)')",
               "整数溢出：{1} 的结果超出了 {2} 能表示的范围", "换用更大的类型（比如 long long），或检查计算是否有误"},
    FaultEntry{"divide", R"(runtime error: division by zero)",
               "整数除以 0 或对 0 取余", "除法和取余之前先确认除数不是 0"},
    FaultEntry{"overflow-int", R"(runtime error: division of ([^\n]*?) cannot be represented in type '([^']+)')",
               "整数溢出：{1} 的结果超出了 {2} 能表示的范围", "最小的负数除以 -1 会溢出"},
    FaultEntry{"shift", R"(runtime error: shift exponent (-?\d+) is (?:too large for (\d+)-bit type|negative))",
               "移位的位数不对：移了 {1} 位", "移位的位数必须在 0 到类型的位数减 1 之间"},
    FaultEntry{"shift", R"(runtime error: left shift of (-?\d+) by (\d+) places cannot be represented in type '([^']+)')",
               "左移溢出：{1} 左移 {2} 位超出了 {3} 的范围", "换用更大的类型或无符号类型"},
    FaultEntry{"shift", R"(runtime error: left shift of negative value (-?\d+))",
               "负数不能左移：{1}", "左移前确认数值不是负数"},
    FaultEntry{"misaligned", R"(runtime error: (?:load of|store to|member access within|member call on) misaligned address)",
               "通过没有对齐的地址读写了内存", "检查指针的类型转换"},
    FaultEntry{"no-return", R"(runtime error: execution reached the end of a value-returning function without returning a value)",
               "函数结束时没有 return 返回值", "检查函数的每条路径（每个 if 分支）最后都有 return"},
    FaultEntry{"bad-value", R"(runtime error: load of value (-?\d+), which is not a valid value for type '([^']+)')",
               "变量的值 {1} 不是 {2} 类型的有效值", "常见原因是变量没有赋初值就被使用了"},
    FaultEntry{"float-cast", R"(runtime error: (\S+) is outside the range of representable values of type '([^']+)')",
               "把 {1} 转成 {2} 时超出了范围", "转换前检查数值的大小"},
    // libstdc++'s debug mode on iterators.
    FaultEntry{"iterator", R"(Error: attempt to dereference a past-the-end\s+iterator)",
               "迭代器越界：对 end()（最后一个元素之后的位置）取了值，常见于 find() 没有找到的时候",
               "用 *it 之前先确认 it != 容器.end()"},
    FaultEntry{"iterator", R"(Error: attempt to (?:dereference|increment|decrement|advance|subscript|compare)[^\n]*singular\s+iterator)",
               "使用了失效的迭代器：它没有指向任何元素（没有赋值，或容器在 push_back、insert、erase 之后让它失效了）",
               "容器改变之后重新取迭代器（比如用 erase 的返回值）"},
    FaultEntry{"iterator", R"(Error: attempt to increment a past-the-end\s+iterator)",
               "迭代器越界：已经到了 end() 还在往后移（++）", "循环条件写成 it != 容器.end()，并且只在循环里 ++ 一次"},
    FaultEntry{"iterator", R"(Error: attempt to decrement a dereferenceable\s+\(start-of-sequence\)\s+iterator)",
               "迭代器越界：已经在 begin() 还在往前移（--）", "往前移之前先确认 it != 容器.begin()"},
    FaultEntry{"iterator", R"(Error: attempt to (?:advance|subscript)[^\n]*(?:\n[^\n]+)*?\s+outside its valid\s+range)",
               "迭代器越界：移动后超出了容器的范围（begin() 到 end()）", "检查 it + k 或 it[k] 里的 k"},
    FaultEntry{"iterator", R"(Error: attempt to erase from container with a past-the-end\s+iterator)",
               "erase 了 end()：end() 不是元素，不能删除（常见于 find() 没有找到的时候）",
               "erase(it) 之前先确认 it != 容器.end()"},
    FaultEntry{"iterator", R"(Error: attempt to (?:insert into|erase from) container with an iterator\s+from a different\s+container)",
               "insert 或 erase 用了另一个容器的迭代器", "迭代器要来自调用 insert/erase 的同一个容器"},
    FaultEntry{"iterator", R"(Error: attempt to compare iterators from different\s+sequences)",
               "比较了属于两个不同容器的迭代器", "检查 it != ….end() 里的容器是不是同一个"},
    FaultEntry{"iterator", R"(Error: function requires a valid iterator range \[(?:__)?first, (?:__)?last\))",
               "迭代器范围 [first, last) 不对：两个迭代器不属于同一个容器，或 first 在 last 之后",
               "sort、reverse 等的两个参数要来自同一个容器，比如 sort(a.begin(), a.end())"},
    FaultEntry{"debug", R"(Error: (attempt to [^\n]*(?:\n[^\n]+)*?\.)\n)",
               "标准库检查发现错误：{1}", "检查容器和迭代器的用法"},
    FaultEntry{"runtime", R"(runtime error: ([^\n]*))",
               "运行检查发现错误：{1}", "检查这一行的计算和内存访问"},
    FaultEntry{"memory", R"(AddressSanitizer: ([a-z-]+))",
               "内存错误（{1}）", "检查这一行的指针和数组访问"},
};

} // namespace

// The table has internal linkage, so other source files reach it only through this function. A
// position in the span is also the entry's priority: a caller that sorts or regroups the entries
// has to keep their original order for ties, or a catch-all could win over the precise entry.
std::span<const FaultEntry> faultTable()
{
    // The span copies nothing and takes its length from the array, whose size is deduced from the
    // entries, so adding one needs no count changed. The array is a constant with static storage,
    // so the view stays valid for the whole run.
    return kTable;
}

} // namespace lanque
