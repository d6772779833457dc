#include "ValueTree.h"

namespace lanque {

namespace {

// The text between the first '{' of the value outside quotes and its last
// '}', and what follows that (the count withArrayCount adds); false when
// the value has no braces outside quotes.
bool bracedBody(const std::string &value, std::string &body, std::string &tail)
{
    size_t open = std::string::npos;
    char quote = 0;
    for (size_t i = 0; i < value.size() && open == std::string::npos; ++i) {
        char c = value[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            open = i;
        }
    }
    size_t close = value.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    body = value.substr(open + 1, close - open - 1);
    tail = value.substr(close + 1);
    return true;
}

// The body split at the commas outside brackets and quotes; the comma of a
// vector's "length N, capacity M" splits nothing.
std::vector<std::string> topLevelItems(const std::string &body)
{
    std::vector<std::string> items(1);
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (quote) {
            if (c == '\\' && i + 1 < body.size())
                items.back() += body[i++];
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{' || c == '[' || c == '(' || c == '<') {
            ++depth;
        } else if (c == '}' || c == ']' || c == ')' || c == '>') {
            --depth;
        } else if (c == ',' && depth == 0 && body.compare(i, 11, ", capacity ") != 0) {
            items.emplace_back();
            if (i + 1 < body.size() && body[i + 1] == ' ')
                ++i;
            continue;
        }
        items.back() += c;
    }
    if (items.size() == 1 && items.front().empty())
        items.clear();
    return items;
}

// "name = value" outside quotes and brackets splits into both; "[key] = v"
// keeps its brackets as the name.
bool splitNamed(const std::string &item, std::string &name, std::string &value)
{
    int depth = 0;
    for (size_t i = 0; i + 2 < item.size(); ++i) {
        char c = item[i];
        if (depth == 0 && (c == '"' || c == '\'' || c == '{'))
            return false;
        depth += c == '[' || c == '(' || c == '<' ? 1 : c == ']' || c == ')' || c == '>' ? -1 : 0;
        if (depth == 0 && item.compare(i, 3, " = ") == 0) {
            name = item.substr(0, i);
            value = item.substr(i + 3);
            return true;
        }
    }
    return false;
}

std::vector<ValueRow> childrenAt(const std::string &value, int depth);

ValueRow rowOf(const std::string &item, size_t index, int depth)
{
    ValueRow row;
    if (!splitNamed(item, row.name, row.value)) {
        row.name = "[" + std::to_string(index) + "]";
        row.value = item;
    }
    row.children = childrenAt(row.value, depth + 1);
    row.value = shownValue(row.value);
    return row;
}

// The digits at the start of text; empty when there are none.
std::string leadingNumber(const std::string &text)
{
    size_t end = 0;
    while (end < text.size() && end < 12 && text[end] >= '0' && text[end] <= '9')
        ++end;
    return text.substr(0, end);
}

std::vector<ValueRow> childrenAt(const std::string &value, int depth)
{
    std::string body, tail;
    if (depth >= kMaxDepth || value.empty() || !bracedBody(value, body, tail))
        return {};
    // gdb marks a value cut at its element limit with "..." after the last
    // element shown.
    bool cut = body.size() >= 3 && body.compare(body.size() - 3, 3, "...") == 0;
    if (cut)
        body.resize(body.size() - 3);
    std::vector<ValueRow> rows;
    for (const std::string &item : topLevelItems(body))
        rows.push_back(rowOf(item, rows.size(), depth));
    if (cut)
        rows.push_back({"…", tail.empty() ? "（后面还有，没有显示）" : tail, false, false, {}});
    return rows;
}

} // namespace

std::vector<ValueRow> valueChildren(const std::string &value) { return childrenAt(value, 0); }

// gdb's pretty-printers begin a container with "std::NAME of length N" or
// "std::NAME with N elements" (NAME possibly in an inner namespace, as
// std::__cxx11::list).
std::string shownValue(const std::string &value)
{
    if (value.rfind("std::", 0) != 0)
        return value;
    size_t space = value.find(' ');
    if (space == std::string::npos)
        return value;
    std::string kind = value.substr(0, space);
    kind = kind.substr(kind.rfind("::") + 2);
    std::string rest = value.substr(space + 1);
    std::string count;
    if (rest.rfind("of length ", 0) == 0)
        count = leadingNumber(rest.substr(10));
    else if (rest.rfind("with ", 0) == 0 && rest.find(" element", 5) == 5 + leadingNumber(rest.substr(5)).size())
        count = leadingNumber(rest.substr(5));
    return count.empty() || kind.empty() ? value : kind + "（" + count + " 个元素）";
}

} // namespace lanque
