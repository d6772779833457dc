#include "RowFolding.h"

#include "MessagePattern.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace lanque {

namespace {

constexpr std::array kCascades{
    // A global `count`, `max`, `next`… with `using namespace std;`: every
    // use is ambiguous.
    CascadeRule{"^reference to '([^']+)' is ambiguous", CascadeReach::NameUses},
    // `double y1;` beside <cmath>'s y1(): every use is an error of its own.
    CascadeRule{"^'(?:[^']*[ *&])?([A-Za-z_]\\w*)(?:\\[[^']*\\])?' redeclared as different kind of",
                CascadeReach::NameUses},
    // A function left open: the next function's definition is not allowed.
    CascadeRule{"^expected '\\}' at end of input", CascadeReach::MatchingRows,
                "^(?:a function-definition is not allowed here|empty parentheses were disambiguated)"},
};

const std::vector<MessagePattern> &compiled(bool followers)
{
    static const std::array<std::vector<MessagePattern>, 2> patterns = [] {
        std::array<std::vector<MessagePattern>, 2> out;
        for (const CascadeRule &rule : kCascades) {
            out[0].emplace_back(rule.cause);
            out[1].emplace_back(rule.followers ? rule.followers : "(*FAIL)");
        }
        return out;
    }();
    return patterns[followers ? 1 : 0];
}

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the line uses the name as a whole word.
// Limitation: a use inside a string or comment counts too.
bool usesName(std::string_view line, const std::string &name)
{
    for (size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
        bool before = at > 0 && isWordChar(line[at - 1]);
        bool after = at + name.size() < line.size() && isWordChar(line[at + name.size()]);
        if (!before && !after)
            return true;
    }
    return false;
}

bool follows(const Diagnostic &row, size_t rule, const std::string &name, const SourceText &source)
{
    if (row.severity == Severity::Note)
        return false;
    if (kCascades[rule].reach == CascadeReach::MatchingRows)
        return compiled(true)[rule].search(row.message).has_value();
    return row.line > 0 && !name.empty() && usesName(source.line(row.line), name);
}

// Folds the followers of rows[cause] into it and moves it to the first
// follower's place in the list.
void foldInto(std::vector<Diagnostic> &rows, size_t cause, size_t rule, const std::string &name,
              const SourceText &source)
{
    Diagnostic root = rows[cause];
    std::vector<Diagnostic> kept;
    std::optional<size_t> first;
    size_t own = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == cause) {
            own = kept.size();
            continue;
        }
        if (follows(rows[i], rule, name, source)) {
            first = first.value_or(kept.size());
            root.cascade.push_back({rows[i].line, rows[i].column, rows[i].message});
        } else {
            kept.push_back(std::move(rows[i]));
        }
    }
    size_t at = std::min(first.value_or(own), own);
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), std::move(root));
    rows = std::move(kept);
}

} // namespace

std::span<const CascadeRule> cascadeRules()
{
    return kCascades;
}

void foldCascades(std::vector<Diagnostic> &rows, const SourceText &source)
{
    for (size_t rule = 0; rule < kCascades.size(); ++rule) {
        for (size_t i = 0; i < rows.size(); ++i) {
            std::optional<std::vector<std::string>> groups = compiled(false)[rule].search(rows[i].message);
            if (!groups || !rows[i].cascade.empty())
                continue;
            foldInto(rows, i, rule, groups->size() > 1 ? (*groups)[1] : std::string(), source);
            break;
        }
    }
}

void putErrorsFirst(std::vector<Diagnostic> &rows)
{
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].severity != Severity::Error || rows[i].line == 0)
            continue;
        size_t to = i;
        while (to > 0 && rows[to - 1].line == rows[i].line && rows[to - 1].severity == Severity::Warning)
            --to;
        std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(to), rows.begin() + static_cast<std::ptrdiff_t>(i),
                    rows.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

} // namespace lanque
