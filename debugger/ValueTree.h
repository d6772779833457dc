#pragma once

#include <string>
#include <vector>

namespace lanque {

// One row of the 变量 or 监视 panel: a name, its value as shown, and the
// parts of a struct, array or container as rows below it.
struct ValueRow {
    std::string name;
    std::string value;
    bool changed = false;   // differs from the value at the last stop
    bool error = false;     // could not be read
    std::vector<ValueRow> children;
};

// The rows inside a value gdb printed (pretty-printers on): "{1, 2, 3}" gives
// [0] [1] [2]; "{x = 1, p = {y = 2}}" gives x and p (p with y below it);
// "std::map with 2 elements = {[1] = 10, [2] = 20}" gives [1] and [2]; a
// value gdb cut short ("...") ends in a row "…" whose value is the rest of
// the text. Strings, numbers and pointers have none. Text inside quotes is
// never split.
// Limitation: a value over kMaxDepth levels deep is shown as text below
// that depth.
std::vector<ValueRow> valueChildren(const std::string &value);

inline constexpr int kMaxDepth = 8;

// What a row shows for a value: a standard container by its kind and size
// ("std::vector of length 5, capacity 5 = {…}" gives "vector（5 个元素）",
// "std::map with 2 elements = {…}" gives "map（2 个元素）"), its elements
// being its rows; any other value as gdb printed it.
std::string shownValue(const std::string &value);

} // namespace lanque
