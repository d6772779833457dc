#include "BeginnerHints.h"

#include "CommonNames.h"
#include "MessagePattern.h"
#include "OddCharacter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace lanque {

namespace {

// What a rule's text may name besides the pattern's groups.
using HintValues = std::vector<std::pair<std::string, std::string>>;

// The text between the first ASCII quotes after `marker` (from the start
// when it is empty); empty when there are none.
std::string quotedAfter(std::string_view message, std::string_view marker)
{
    size_t start = marker.empty() ? message.find('\'') : message.find(marker);
    if (start == std::string_view::npos)
        return {};
    start = marker.empty() ? start + 1 : start + marker.size();
    size_t end = message.find('\'', start);
    return end == std::string_view::npos ? std::string() : std::string(message.substr(start, end - start));
}

bool hasNonAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// How many `(` are still open on the line before the column.
// Limitation: brackets in strings and comments count too.
int openParens(std::string_view line, int column)
{
    std::string_view before = line.substr(0, static_cast<size_t>(std::max(column - 1, 0)));
    return static_cast<int>(std::count(before.begin(), before.end(), '(') - std::count(before.begin(), before.end(), ')'));
}

// `<<` or `>>` when the line holds one before the place and code follows
// the place on that line: an item of the chain lacks its own. A chain that
// ends the line lacks its `;` instead.
std::string streamOperator(std::string_view line, int column)
{
    size_t place = std::min(static_cast<size_t>(std::max(column - 1, 0)), line.size());
    std::string_view before = line.substr(0, place);
    if (line.find_first_not_of(" \t", place) == std::string_view::npos)
        return {};
    for (const char *op : {"<<", ">>"}) {
        if (before.find(op) != std::string_view::npos)
            return op;
    }
    return {};
}

// Whether the place is inside the brackets of a `for` that starts the line.
bool inForHead(std::string_view line, int column)
{
    size_t start = line.find_first_not_of(" \t");
    std::string_view code = start == std::string_view::npos ? std::string_view() : line.substr(start);
    bool isFor = code.starts_with("for") && code.size() > 3 && (code[3] == '(' || code[3] == ' ');
    return isFor && openParens(line, column) > 0;
}

// The name of the function the message names (`… to function 'bool cmp(int,
// int)'`) when the line hands it on called with nothing: `sort(a, a + n, cmp())`.
std::string bareCall(std::string_view message, std::string_view line)
{
    std::string function = quotedAfter(message, "to function '");
    size_t open = function.find('(');
    size_t start = function.find_last_of(" *&:", open == std::string::npos ? 0 : open);
    std::string name = open == std::string::npos ? std::string() : function.substr(start + 1, open - start - 1);
    if (name.empty())
        return {};
    for (const char *before : {",", ", "}) {
        if (line.find(before + name + "()") != std::string_view::npos)
            return name;
    }
    return {};
}

const DiagnosticNote *firstPlacedNote(const Diagnostic &d)
{
    auto found = std::find_if(d.notes.begin(), d.notes.end(), [](const DiagnosticNote &n) { return n.line > 0; });
    return found == d.notes.end() ? nullptr : &*found;
}

// Past this column the line is not read for values: many rows on one huge
// line would each read it from its start.
constexpr int kLongestReadColumn = 64 * 1024;

HintValues valuesOf(const Diagnostic &d, const SourceText &source)
{
    std::optional<OddCharacter> odd = findOddCharacter(d.message);
    std::string name = quotedAfter(d.message, "");
    const DiagnosticNote *note = firstPlacedNote(d);
    std::string_view line = d.column <= kLongestReadColumn ? source.line(d.line) : std::string_view();
    int open = openParens(line, d.column);
    return {{"{char}", odd ? odd->text : ""},
            {"{instead}", odd ? odd->instead : ""},
            {"{noteLine}", note ? std::to_string(note->line) : ""},
            {"{chinese}", hasNonAscii(name) ? name : ""},
            {"{header}", headerOfFunction(name)},
            {"{nearName}", nearCommonName(name, quotedAfter(d.message, "did you mean '"))},
            {"{openParens}", open > 0 ? std::to_string(open) : ""},
            {"{streamOperator}", streamOperator(line, d.column)},
            {"{forHead}", inForHead(line, d.column) ? "for" : ""},
            {"{bareCall}", bareCall(d.message, line)}};
}

bool replaceAll(std::string &text, const std::string &name, const std::string &value)
{
    if (text.find(name) == std::string::npos)
        return true;
    if (value.empty())
        return false;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return true;
}

// A rule's text filled in; nothing when it names a value that is missing.
std::optional<std::string> fill(const char *ruleText, const std::vector<std::string> &groups,
                                const HintValues &values)
{
    std::string text = ruleText;
    for (size_t i = 1; i < groups.size() && i <= 9; ++i)
        replaceAll(text, "$" + std::to_string(i), groups[i]);
    for (const auto &[name, value] : values) {
        if (!replaceAll(text, name, value))
            return std::nullopt;
    }
    return text;
}

const std::vector<MessagePattern> &compiledRules()
{
    static const std::vector<MessagePattern> compiled = [] {
        std::vector<MessagePattern> out;
        for (const HintRule &rule : beginnerHintRules())
            out.emplace_back(rule.pattern);
        return out;
    }();
    return compiled;
}

// A longer message (a template error) gets no hint rather than costing a
// search of every rule, and notes are read only as far as they fit.
constexpr size_t kLongestSubject = 4000;

// The message and its notes, one a line.
std::string subjectOf(const Diagnostic &d)
{
    std::string subject = d.message;
    for (const DiagnosticNote &note : d.notes) {
        if (subject.size() + note.message.size() + 1 > kLongestSubject)
            break;
        subject += "\n" + note.message;
    }
    return subject;
}

bool isBefore(const Diagnostic &a, const Diagnostic &b)
{
    return std::pair(a.line, a.column) < std::pair(b.line, b.column);
}

// The last `if (…);` g++ warned of before the row.
// Limitation: an `else` after an if of two statements, with an unrelated
// `if (…);` further up, is sent to that one.
const Diagnostic *emptyIfBefore(const Diagnostic &d, const std::vector<Diagnostic> &rows)
{
    const Diagnostic *found = nullptr;
    for (const Diagnostic &row : rows) {
        bool emptyIf = row.message.find("empty body in an 'if' statement") != std::string::npos;
        if (emptyIf && row.line > 0 && isBefore(row, d) && (!found || isBefore(*found, row)))
            found = &row;
    }
    return found;
}

// Before the head of the first function g++ found defined inside another
// (a row folded under the missing `}`): where that `}` belongs.
// Limitation: a head written over several lines is taken as its last line.
std::optional<SourcePlace> beforeNextFunction(const Diagnostic &d, const SourceText &source)
{
    for (const DiagnosticNote &row : d.cascade) {
        if (row.line == 0 || !row.message.starts_with("a function-definition is not allowed here"))
            continue;
        int head = source.afterPreviousCode({row.line, row.column}).line;
        SourcePlace before = source.afterPreviousCode({head, 1});
        return before == SourcePlace{head, 1} ? std::nullopt : std::optional(before);
    }
    return std::nullopt;
}

// Where the row goes by its rule; nothing when that place is not there.
std::optional<SourcePlace> placeOf(const Diagnostic &d, HintPlace place, const SourceText &source,
                                   const std::vector<Diagnostic> &rows)
{
    SourcePlace here{d.line, d.column};
    if (place == HintPlace::AtMessage || (place == HintPlace::AfterPreviousCode && d.line == 0))
        return here;
    if (d.line == 0)
        return std::nullopt;
    if (place == HintPlace::AfterPreviousCode)
        return source.afterPreviousCode(here);
    if (place == HintPlace::AtBraceBefore) {
        SourcePlace after = source.afterPreviousCode(here);
        bool brace = after != here && source.line(after.line)[after.column - 2] == '}';
        return brace ? std::optional(SourcePlace{after.line, after.column - 1}) : std::nullopt;
    }
    if (place == HintPlace::AtFirstNote) {
        const DiagnosticNote *note = firstPlacedNote(d);
        return note ? std::optional(SourcePlace{note->line, note->column}) : std::nullopt;
    }
    if (place == HintPlace::BeforeNextFunction)
        return beforeNextFunction(d, source);
    const Diagnostic *emptyIf = emptyIfBefore(d, rows);
    return emptyIf ? std::optional(SourcePlace{emptyIf->line, emptyIf->column}) : std::nullopt;
}

// The row a rule adds at the first note's place.
std::optional<Diagnostic> noteRow(const Diagnostic &d, const std::string &hint)
{
    const DiagnosticNote *note = firstPlacedNote(d);
    if (!note)
        return std::nullopt;
    return Diagnostic{Severity::Note, note->line, note->column, note->message, {}, {}, hint, false, {}};
}

// Gives rows[index] its hint and place; gives the row its rule adds, if any.
std::optional<Diagnostic> addHint(std::vector<Diagnostic> &rows, size_t index, const SourceText &source)
{
    Diagnostic &d = rows[index];
    if (d.message.size() > kLongestSubject)
        return std::nullopt;
    std::string subject = subjectOf(d);
    HintValues values = valuesOf(d, source);
    std::span<const HintRule> rules = beginnerHintRules();
    for (size_t i = 0; i < rules.size(); ++i) {
        std::optional<std::vector<std::string>> groups = compiledRules()[i].search(subject);
        if (!groups)
            continue;
        std::optional<std::string> text = fill(rules[i].text, *groups, values);
        std::optional<SourcePlace> place = text ? placeOf(d, rules[i].place, source, rows) : std::nullopt;
        if (!place)
            continue;
        d.hint = *text;
        d.line = place->line;
        d.column = place->column;
        std::optional<std::string> noteHint = rules[i].noteText ? fill(rules[i].noteText, *groups, values) : std::nullopt;
        return noteHint ? noteRow(d, *noteHint) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void addBeginnerHints(std::vector<Diagnostic> &diagnostics, const SourceText &source)
{
    std::vector<std::pair<size_t, Diagnostic>> added;
    for (size_t i = 0; i < diagnostics.size(); ++i) {
        if (std::optional<Diagnostic> row = addHint(diagnostics, i, source))
            added.emplace_back(i + 1, std::move(*row));
    }
    for (auto it = added.rbegin(); it != added.rend(); ++it)
        diagnostics.insert(diagnostics.begin() + static_cast<std::ptrdiff_t>(it->first), std::move(it->second));
}

} // namespace lanque
