#include "FaultReader.h"

#include "FaultTable.h"
#include "PatternSearch.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lanque {

namespace {

// Numbers past these are no real place or size: they read as none.
constexpr long long kMaxLine = 10'000'000;
constexpr long long kMaxNumber = 1'000'000'000'000'000LL;

struct Found {
    const FaultEntry *entry = nullptr;
    PatternMatch match;
    std::string_view text;

    std::string_view group(size_t n) const { return match.group(text, n); }
};

struct Place {
    int line = 0;
    int column = 0;
};

// One stack frame: "#3 0x55d8 in main /tmp/test.cpp:7:12".
struct Frame {
    std::string_view number;
    std::string_view function;
    std::string_view file;
    int line = 0;
    int column = 0;
};

std::string_view fileName(std::string_view path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A decimal number (a '-' allowed) no larger than `limit` either way.
std::optional<long long> boundedNumber(std::string_view digits, long long limit = kMaxNumber)
{
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > limit ||
        value < -limit)
        return std::nullopt;
    return value;
}

// A line or column: 0 when it is no number or out of range.
int placeNumber(std::string_view digits)
{
    std::optional<long long> value = boundedNumber(digits, kMaxLine);
    return value && *value > 0 ? static_cast<int>(*value) : 0;
}

// The last kMaxReportBytes, every line cut to kMaxLineBytes: no pattern
// sees more, and no capture is longer.
std::string boundedText(std::string_view report)
{
    report = report.substr(report.size() > kMaxReportBytes ? report.size() - kMaxReportBytes : 0);
    std::string text;
    text.reserve(report.size());
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        size_t length = (end == std::string_view::npos ? report.size() : end) - start;
        text.append(report.substr(start, std::min(length, kMaxLineBytes)));
        if (end == std::string_view::npos)
            break;
        text += '\n';
        start = end + 1;
    }
    return text;
}

// "file:line" or "file:line:column" at the end of a frame.
bool readFramePlace(std::string_view place, Frame &frame)
{
    size_t colon = place.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    size_t before = place.rfind(':', colon - (colon > 0 ? 1 : 0));
    bool twoNumbers = before != std::string_view::npos && before < colon && placeNumber(place.substr(before + 1, colon - before - 1)) > 0;
    size_t fileEnd = twoNumbers ? before : colon;
    frame.file = place.substr(0, fileEnd);
    frame.line = placeNumber(place.substr(fileEnd + 1, (twoNumbers ? colon : place.size()) - fileEnd - 1));
    frame.column = twoNumbers ? placeNumber(place.substr(colon + 1)) : 0;
    return frame.line > 0 && !frame.file.empty();
}

// One line read as a frame: blanks, '#', digits, " 0x", hex digits, " in ",
// the function, a blank and the place.
std::optional<Frame> frameOf(std::string_view line)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line[at] != '#')
        return std::nullopt;
    size_t digitsEnd = line.find_first_not_of("0123456789", at + 1);
    if (digitsEnd == std::string_view::npos || digitsEnd == at + 1 || line.substr(digitsEnd, 3) != " 0x")
        return std::nullopt;
    size_t hexEnd = line.find_first_not_of("0123456789abcdef", digitsEnd + 3);
    if (hexEnd == std::string_view::npos || line.substr(hexEnd, 4) != " in ")
        return std::nullopt;
    size_t lastBlank = line.find_last_of(' ');
    if (lastBlank < hexEnd + 4)
        return std::nullopt;
    Frame frame{line.substr(at + 1, digitsEnd - at - 1), line.substr(hexEnd + 4, lastBlank - hexEnd - 4), {}};
    readFramePlace(line.substr(lastBlank + 1), frame);
    return frame;
}

// Every frame on the lines after the one holding `from`.
std::vector<Frame> framesAfter(std::string_view text, size_t from)
{
    std::vector<Frame> frames;
    for (size_t start = text.find('\n', from); start != std::string_view::npos && start < text.size();) {
        size_t end = text.find('\n', start + 1);
        std::string_view line = text.substr(start + 1, (end == std::string_view::npos ? text.size() : end) - start - 1);
        if (std::optional<Frame> frame = frameOf(line))
            frames.push_back(*frame);
        start = end;
    }
    return frames;
}

// A function that appears three times in the stack calls itself.
bool recursionAfter(std::string_view text, size_t from)
{
    std::map<std::string_view, int> seen;
    for (const Frame &frame : framesAfter(text, from))
        if (++seen[frame.function] == 3)
            return true;
    return false;
}

bool applies(const FaultEntry &entry, std::string_view text, size_t at)
{
    if (entry.when == FaultWhen::Always)
        return true;
    return recursionAfter(text, at) == (entry.when == FaultWhen::Recursion);
}

// The table's patterns, compiled once.
const std::vector<std::unique_ptr<PatternSearch>> &tablePatterns()
{
    static const std::vector<std::unique_ptr<PatternSearch>> patterns = [] {
        std::vector<std::unique_ptr<PatternSearch>> compiled;
        for (const FaultEntry &entry : faultTable())
            compiled.push_back(std::make_unique<PatternSearch>(entry.pattern));
        return compiled;
    }();
    return patterns;
}

// The entry that matches earliest in the report; the table's order breaks ties.
std::optional<Found> firstFault(std::string_view text)
{
    std::optional<Found> first;
    std::span<const FaultEntry> table = faultTable();
    for (size_t i = 0; i < table.size(); ++i) {
        std::optional<PatternMatch> match = tablePatterns()[i]->find(text);
        if (!match || !applies(table[i], text, match->position()))
            continue;
        if (!first || match->position() < first->match.position())
            first = Found{&table[i], std::move(*match), text};
    }
    return first;
}

// "：下标是 10，数组只有 10 个元素（有效下标 0～9）" when the bytes divide
// into elements of the accessed size, else nothing: the report gives bytes.
// Each number is at most kMaxNumber, so no difference overflows.
std::string elementsText(std::optional<long long> access, std::optional<long long> begin,
                         std::optional<long long> end, std::optional<long long> offset)
{
    if (!access || !begin || !end || !offset || *access <= 0 || *end < *begin || *offset < *begin ||
        (*end - *begin) % *access != 0 || (*offset - *begin) % *access != 0 || *end == *begin)
        return "";
    long long count = (*end - *begin) / *access;
    return "：下标是 " + std::to_string((*offset - *begin) / *access) + "，数组只有 " + std::to_string(count) +
           " 个元素（有效下标 0～" + std::to_string(count - 1) + "）";
}

std::string validIndexes(std::optional<long long> count)
{
    if (!count || *count < 0)
        return "";
    return *count > 0 ? "（有效下标 0～" + std::to_string(*count - 1) + "）" : "（它是空的，没有可用的下标）";
}

// Sums of two bounded numbers, or none.
std::optional<long long> sum(std::optional<long long> a, std::optional<long long> b)
{
    return a && b ? std::optional<long long>(*a + *b) : std::nullopt;
}

// The values the message's named places stand for.
std::map<std::string, std::string> derived(const Found &found)
{
    auto n = [&found](size_t group) { return boundedNumber(found.group(group)); };
    switch (found.entry->numbers) {
    case FaultNumbers::Elements:
        return {{"range", validIndexes(n(2))}};
    case FaultNumbers::ElementsOfThird:
        return {{"range", validIndexes(n(3))}};
    case FaultNumbers::HeapBytes:
        return {{"elements", elementsText(n(1), 0, n(3), sum(n(3), n(2)))}};
    case FaultNumbers::StackBytes:
        return {{"elements", elementsText(n(1), n(2), n(3), n(5))}};
    case FaultNumbers::None:
        break;
    }
    return {};
}

// A capture that the report wrapped over lines, on one line, and cut to
// kMaxShownBytes at a character's start.
std::string shown(std::string_view capture)
{
    std::string text;
    for (char c : capture) {
        bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        if (!blank || text.empty() || text.back() != ' ')
            text += blank ? ' ' : c;
    }
    if (text.size() <= kMaxShownBytes)
        return text;
    size_t cut = kMaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

// The text with {N} replaced by capture N and {name} by the derived values;
// other braces are kept.
std::string fill(const std::string &text, const Found &found)
{
    std::map<std::string, std::string> values = derived(found);
    for (size_t i = 1; i < found.match.groups.size(); ++i)
        values[std::to_string(i)] = shown(found.group(i));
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
std::optional<Place> placeOnLine(std::string_view text, size_t at, std::string_view name)
{
    size_t start = text.rfind('\n', at);
    start = start == std::string_view::npos ? 0 : start + 1;
    std::string_view line = text.substr(start, text.find('\n', start) - start);
    size_t marker = line.find(": runtime error");
    if (marker == std::string_view::npos)
        return std::nullopt;
    Frame place;
    if (!readFramePlace(line.substr(0, marker), place) || fileName(place.file) != name)
        return std::nullopt;
    return Place{place.line, place.column};
}

// The first stack frame after `at` that is in the student's file; in an
// endless recursion the first frame but the innermost (which stopped at the
// function's first line), so the recursive call is shown.
std::optional<Place> placeInFrames(std::string_view text, size_t at, std::string_view name, bool recursion)
{
    for (const Frame &frame : framesAfter(text, at)) {
        if (frame.line > 0 && fileName(frame.file) == name && !(recursion && frame.number == "0"))
            return Place{frame.line, frame.column};
    }
    return std::nullopt;
}

// Line `number` (from 1) of the text, without its line end.
std::string_view lineOf(std::string_view text, int number)
{
    size_t start = 0;
    for (int i = 1; i < number && start != std::string_view::npos; ++i) {
        start = text.find('\n', start);
        start = start == std::string_view::npos ? start : start + 1;
    }
    if (number < 1 || start == std::string_view::npos || start > text.size())
        return {};
    std::string_view line = text.substr(start, text.find('\n', start) - start);
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// The position of the '[' that opens the subscript closed at `close`, or npos.
size_t subscriptOpen(std::string_view line, size_t close)
{
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        depth += line[i] == ']' ? 1 : line[i] == '[' ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// Which subscript of a chain like a[i][j][k] closes at the column (1 for
// the first); 0 when no subscript closes there.
int subscriptNumberAt(std::string_view line, int column)
{
    if (column < 1 || static_cast<size_t>(column) > line.size() || line[column - 1] != ']')
        return 0;
    int number = 0;
    for (size_t close = column - 1;;) {
        size_t open = subscriptOpen(line, close);
        if (open == std::string_view::npos)
            return 0;
        ++number;
        if (open == 0 || line[open - 1] != ']')
            return number;
        close = open - 1;
    }
}

// The message naming the overrun dimension, when the entry has one and the
// source line shows it (the first dimension of a one-bound type is the
// array's only one: no need to name it).
std::string messageOf(const Found &found, int dimension)
{
    const FaultEntry &entry = *found.entry;
    bool named = entry.dimensionMessage &&
                 (dimension >= 2 || (dimension == 1 && entry.numbers == FaultNumbers::ElementsOfThird));
    if (!named)
        return fill(entry.message, found);
    std::string text = entry.dimensionMessage;
    size_t at = text.find("{dimension}");
    return fill(text.replace(at, 11, std::to_string(dimension)), found);
}

RunFault readBounded(std::string_view text, std::string_view name, std::string_view source)
{
    std::optional<Found> found = firstFault(text);
    if (!found)
        return {};
    size_t at = found->match.position();
    bool recursion = found->entry->when == FaultWhen::Recursion;
    Place place = placeOnLine(text, at, name).value_or(placeInFrames(text, at, name, recursion).value_or(Place{}));
    int dimension = subscriptNumberAt(lineOf(source, place.line), place.column);
    return {true, found->entry->kind, place.line, place.column, messageOf(*found, dimension),
            fill(found->entry->hint, *found)};
}

} // namespace

RunFault readFaultReport(std::string_view report, const std::string &sourceName, std::string_view sourceText)
{
    try {
        std::string text = boundedText(report);
        return readBounded(text, fileName(sourceName), sourceText);
    } catch (...) {
        return {};   // out of memory: the run's end line still says how it ended
    }
}

} // namespace lanque
