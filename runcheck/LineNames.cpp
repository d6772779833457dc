#include "LineNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lanque {

namespace {

// Keywords, built-in types and the standard names beginners write without
// `std::` (after `using namespace std;`).
constexpr std::array<std::string_view, 92> kNotVariables{
    "alignas", "alignof", "and", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "constexpr", "continue", "decltype", "default", "delete", "do", "double", "else", "enum", "explicit",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public",
    "register", "return", "short", "signed", "sizeof", "static", "static_cast", "struct", "switch",
    "template", "this", "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "while", "NULL", "std", "cin", "cout", "cerr", "endl", "string",
    "vector", "map", "set", "pair", "size_t", "int64_t", "uint64_t", "int32_t", "printf", "scanf",
    "puts", "max", "min", "swap", "sort", "abs", "sqrt", "pow", "main", "EOF"};

bool isNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The position after a literal starting at `quote` (an unclosed one runs to
// the end).
size_t skipLiteral(std::string_view line, size_t quote)
{
    size_t at = quote + 1;
    while (at < line.size() && line[at] != line[quote])
        at += line[at] == '\\' ? 2 : 1;
    return std::min(at + 1, line.size());
}

// Whether the name at [begin, end) is a member, a qualified name or a call.
bool isMemberOrCall(std::string_view line, size_t begin, size_t end)
{
    std::string_view before = line.substr(0, begin);
    while (!before.empty() && before.back() == ' ')
        before.remove_suffix(1);
    if (before.ends_with('.') || before.ends_with("->") || before.ends_with("::"))
        return true;
    size_t next = line.find_first_not_of(' ', end);
    return next != std::string_view::npos && line[next] == '(';
}

// Whether the name starting at `at` is a pointer read through ("*p = 5"):
// a `*` before it that follows no type name ("int *q = …" declares q).
bool isDereferenced(std::string_view line, size_t at)
{
    size_t star = line.find_last_not_of(' ', at == 0 ? std::string_view::npos : at - 1);
    if (at == 0 || star == std::string_view::npos || line[star] != '*')
        return false;
    size_t before = star == 0 ? std::string_view::npos : line.find_last_not_of(' ', star - 1);
    return before == std::string_view::npos || !isNamePart(line[before]);
}

// Whether the name from `at` to `end` is being declared or given a value
// there ("q = …", "int q{…}"): its value then is the one before the line set
// it. A pointer written through ("*p = 5") is read, not set.
bool isAssigned(std::string_view line, size_t at, size_t end)
{
    size_t next = line.find_first_not_of(' ', end);
    if (next == std::string_view::npos || isDereferenced(line, at))
        return false;
    return line[next] == '{' || (line[next] == '=' && (next + 1 == line.size() || line[next + 1] != '='));
}

} // namespace

std::vector<std::string> namesOnLine(std::string_view line)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < line.size();) {
        char c = line[at];
        if (line.substr(at).starts_with("//"))
            break;
        if (line.substr(at).starts_with("/*")) {
            size_t close = line.find("*/", at + 2);
            at = close == std::string_view::npos ? line.size() : close + 2;
        } else if (c == '"' || c == '\'') {
            at = skipLiteral(line, at);
        } else if (isNameStart(c) && (at == 0 || !isNamePart(line[at - 1]))) {
            size_t end = at;
            while (end < line.size() && isNamePart(line[end]))
                ++end;
            std::string name(line.substr(at, end - at));
            bool known = std::find(kNotVariables.begin(), kNotVariables.end(), name) != kNotVariables.end();
            if (!known && !isMemberOrCall(line, at, end) && !isAssigned(line, at, end) &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
            at = end;
        } else {
            ++at;
        }
    }
    return names;
}

} // namespace lanque
