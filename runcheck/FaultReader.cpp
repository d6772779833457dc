#include "FaultReader.h"

#include "FaultTable.h"

#include <map>
#include <optional>
#include <regex>
#include <vector>

namespace lanque {

namespace {

struct Found {
    const FaultEntry *entry = nullptr;
    std::smatch match;
};

struct Place {
    int line = 0;
    int column = 0;
};

std::string fileName(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The function of every stack frame from `from` on, in order.
std::vector<std::string> frameFunctions(const std::string &text, size_t from)
{
    static const std::regex frame(R"(\n\s*#\d+ 0x[0-9a-f]+ in ([^\n]*) \S+)");
    std::vector<std::string> functions;
    for (auto it = std::sregex_iterator(text.begin() + from, text.end(), frame); it != std::sregex_iterator(); ++it)
        functions.push_back((*it)[1]);
    return functions;
}

// A function that appears three times in the stack calls itself.
bool recursionAfter(const std::string &text, size_t from)
{
    std::map<std::string, int> seen;
    for (const std::string &function : frameFunctions(text, from))
        if (++seen[function] == 3)
            return true;
    return false;
}

bool applies(const FaultEntry &entry, const std::string &text, size_t at)
{
    if (entry.when == FaultWhen::Always)
        return true;
    return recursionAfter(text, at) == (entry.when == FaultWhen::Recursion);
}

// The entry that matches earliest in the report; the table's order breaks ties.
std::optional<Found> firstFault(const std::string &text)
{
    std::optional<Found> first;
    for (const FaultEntry &entry : faultTable()) {
        Found found{&entry, {}};
        if (!std::regex_search(text, found.match, std::regex(entry.pattern)) ||
            !applies(entry, text, found.match.position(0)))
            continue;
        if (!first || found.match.position(0) < first->match.position(0))
            first = std::move(found);
    }
    return first;
}

// "：下标是 10，数组只有 10 个元素（有效下标 0～9）" when the bytes divide
// into elements of the accessed size, else nothing: the report gives bytes.
std::string elementsText(long long access, long long begin, long long end, long long offset)
{
    if (access <= 0 || (end - begin) % access != 0 || (offset - begin) % access != 0)
        return "";
    long long count = (end - begin) / access;
    return "：下标是 " + std::to_string((offset - begin) / access) + "，数组只有 " + std::to_string(count) +
           " 个元素（有效下标 0～" + std::to_string(count - 1) + "）";
}

long long number(const std::smatch &match, int group)
{
    return std::stoll(match.str(group));
}

// The values the message's named places stand for.
std::map<std::string, std::string> derived(const Found &found)
{
    const std::smatch &m = found.match;
    switch (found.entry->numbers) {
    case FaultNumbers::Elements:
        return {{"range", number(m, 2) > 0 ? "（有效下标 0～" + std::to_string(number(m, 2) - 1) + "）"
                                           : "（它是空的，没有可用的下标）"}};
    case FaultNumbers::HeapBytes:
        return {{"elements", elementsText(number(m, 1), 0, number(m, 3), number(m, 3) + number(m, 2))}};
    case FaultNumbers::StackBytes:
        return {{"elements", elementsText(number(m, 1), number(m, 2), number(m, 3), number(m, 5))}};
    case FaultNumbers::None:
        break;
    }
    return {};
}

// A capture that the report wrapped over lines, on one line.
std::string oneLine(const std::string &text)
{
    static const std::regex blanks(R"(\s+)");
    return std::regex_replace(text, blanks, " ");
}

// The text with {N} replaced by capture N and {name} by the derived values;
// other braces are kept.
std::string fill(const std::string &text, const Found &found)
{
    std::map<std::string, std::string> values = derived(found);
    for (size_t i = 1; i < found.match.size(); ++i)
        values[std::to_string(i)] = oneLine(found.match.str(i));
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        auto value = close == std::string::npos ? values.end() : values.find(text.substr(i + 1, close - i - 1));
        if (value == values.end()) {
            out += text[i];
            continue;
        }
        out += value->second;
        i = close;
    }
    return out;
}

// The line the fault was reported on, when it starts with a place in the
// student's file ("test.cpp:4:12: runtime error: …").
std::optional<Place> placeOnLine(const std::string &text, size_t at, const std::string &name)
{
    static const std::regex place(R"(^(.*?):(\d+):(\d+): runtime error)");
    size_t start = text.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    std::smatch m;
    std::string line = text.substr(start, text.find('\n', start) - start);
    if (!std::regex_search(line, m, place) || fileName(m.str(1)) != name)
        return std::nullopt;
    return Place{std::stoi(m.str(2)), std::stoi(m.str(3))};
}

// The first stack frame after `at` that is in the student's file; in an
// endless recursion the first frame but the innermost (which stopped at the
// function's first line), so the recursive call is shown.
std::optional<Place> placeInFrames(const std::string &text, size_t at, const std::string &name, bool recursion)
{
    static const std::regex frame(R"(\n\s*#(\d+) 0x[0-9a-f]+ in [^\n]* (\S+?):(\d+)(?::(\d+))?(?=\n|$))");
    for (auto it = std::sregex_iterator(text.begin() + at, text.end(), frame); it != std::sregex_iterator(); ++it) {
        if (fileName((*it).str(2)) == name && !(recursion && (*it).str(1) == "0"))
            return Place{std::stoi((*it).str(3)), (*it)[4].matched ? std::stoi((*it).str(4)) : 0};
    }
    return std::nullopt;
}

} // namespace

RunFault readFaultReport(std::string_view report, const std::string &sourceName)
{
    std::string text(report.substr(report.size() > kMaxReportBytes ? report.size() - kMaxReportBytes : 0));
    std::optional<Found> found = firstFault(text);
    if (!found)
        return {};
    size_t at = found->match.position(0);
    std::string name = fileName(sourceName);
    bool recursion = found->entry->when == FaultWhen::Recursion;
    Place place = placeOnLine(text, at, name).value_or(placeInFrames(text, at, name, recursion).value_or(Place{}));
    return {true, found->entry->kind, place.line, place.column, fill(found->entry->message, *found),
            fill(found->entry->hint, *found)};
}

} // namespace lanque
