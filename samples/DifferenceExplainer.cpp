/*
 * Finds the first place where two outputs part and words it as one sentence. Both texts are split
 * by judgeLines, and whole-line causes (nothing printed, lines missing or extra) are ruled out
 * before lineDifference compares the first unequal pair. That pair is decoded to code points, so a
 * column counts characters rather than bytes. make fills the kind's template, and sideBySide lays
 * the same lines out in rows without looking for a cause.
 */
#include "DifferenceExplainer.h"

#include "JudgeComparison.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace lanque {

namespace {

using Lines = std::vector<std::string>;

std::u32string decode(std::string_view text)
{
    std::u32string codes;
    for (size_t pos = 0; pos < text.size();) {
        utf8::Decoded decoded = utf8::decodeAt(text, pos);
        // A bad sequence becomes U+FFFD and still takes a column. The loop relies on the decoded
        // length being at least 1 to move on.
        codes += decoded.valid ? decoded.code : U'\uFFFD';
        pos += decoded.length;
    }
    return codes;
}

std::string encode(std::u32string_view codes)
{
    std::string text;
    for (char32_t code : codes)
        text += utf8::encode(code);
    return text;
}

// A character as the sentence shows it: an invisible one by its name.
std::string shown(const std::u32string &line, size_t at)
{
    if (at >= line.size())
        return "（行尾）";
    std::string_view name = invisibleName(line[at]);
    return name.empty() ? utf8::encode(line[at]) : "（" + std::string(name) + "）";
}

std::string fill(DifferenceKind kind, const Difference &d, int places)
{
    std::string text(differenceTemplate(kind));
    // The search goes on behind the inserted value, so output that itself contains the key is not
    // expanded again and cannot loop forever.
    auto replaceAll = [&text](std::string_view key, const std::string &value) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    };
    replaceAll("{line}", std::to_string(d.line));
    replaceAll("{column}", std::to_string(d.column));
    replaceAll("{places}", std::to_string(places));
    replaceAll("{expected}", d.expected);
    replaceAll("{actual}", d.actual);
    return text;
}

Difference make(DifferenceKind kind, int line, int column, std::string expected, std::string actual, int places = 0)
{
    Difference d{kind, line, column, std::move(expected), std::move(actual), {}};
    d.sentence = fill(kind, d, places);
    return d;
}

// Chinese text, or a line ending in a colon: what a prompt looks like.
bool looksLikePrompt(std::string_view line)
{
    std::u32string codes = decode(line);
    bool chinese = std::any_of(codes.begin(), codes.end(),
                               [](char32_t c) { return (c >= U'\u3400' && c <= U'\u9FFF') || c == U'：'; });
    // An ASCII colon counts only at the end of the line, a full-width one anywhere: "Enter n:"
    // reads as a prompt, "12:30" does not.
    return chinese || (!codes.empty() && (codes.back() == U':' || codes.back() == U'：'));
}

bool isNumberChar(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.' || c == U'-'; }

// The number around position `at` of the line: its start and end.
std::pair<size_t, size_t> numberAround(const std::u32string &line, size_t at)
{
    size_t start = std::min(at, line.size());
    while (start > 0 && isNumberChar(line[start - 1]))
        --start;
    size_t end = start;
    while (end < line.size() && isNumberChar(line[end]))
        ++end;
    return {start, end};
}

int decimals(std::u32string_view number)
{
    size_t point = number.find(U'.');
    return point == std::u32string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

bool hasDigit(std::u32string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// 3 for 3.00: both sides hold a number at the difference, with other places.
std::optional<Difference> decimalDifference(const std::u32string &e, const std::u32string &a, size_t at, int line)
{
    auto [es, ee] = numberAround(e, at);
    auto [as, ae] = numberAround(a, at);
    std::u32string_view expectedNumber = std::u32string_view(e).substr(es, ee - es);
    std::u32string_view actualNumber = std::u32string_view(a).substr(as, ae - as);
    // Runs without a digit, such as a lone "-", are no numbers, and equal places mean that the
    // values differ, not their format. For 3.00 against 3 the lines part at index 1, the places
    // are 2 and 0, and the result is column 2 with 2 places asked for.
    if (!hasDigit(expectedNumber) || !hasDigit(actualNumber) || decimals(expectedNumber) == decimals(actualNumber))
        return std::nullopt;
    return make(DifferenceKind::DecimalPlaces, line, static_cast<int>(at + 1), encode(expectedNumber),
                encode(actualNumber), decimals(expectedNumber));
}

std::u32string withoutSpaces(std::u32string text)
{
    std::erase(text, U' ');
    return text;
}

// What the two characters at the first differing column are to each other.
DifferenceKind characterKind(const std::u32string &e, const std::u32string &a, size_t at)
{
    // 0 stands for the end of the line, yet U+0000 has a name of its own, so the next check tests
    // the position before it asks for a name.
    char32_t ec = at < e.size() ? e[at] : 0;
    char32_t ac = at < a.size() ? a[at] : 0;
    if ((at < e.size() && !invisibleName(ec).empty()) || (at < a.size() && !invisibleName(ac).empty()))
        return DifferenceKind::Invisible;
    // Both must be present: asciiForFullWidth returns 0 for no match, which would equal the 0 of a
    // line that has ended.
    if (ec && ac && (asciiForFullWidth(ec) == ac || asciiForFullWidth(ac) == ec))
        return DifferenceKind::FullWidth;
    if (ec < 128 && ac < 128 && std::isalpha(int(ec)) && std::tolower(int(ec)) == std::tolower(int(ac)))
        return DifferenceKind::LetterCase;
    // The lines differ in spaces alone. "1 2" against "12" parts at the expected space, so one is
    // missing; "12" against "1 2" parts at the 2, so one is extra.
    if (withoutSpaces(e) == withoutSpaces(a))
        return ec == U' ' ? DifferenceKind::MissingSpace : DifferenceKind::ExtraSpace;
    return DifferenceKind::OtherCharacter;
}

Difference lineDifference(const std::string &expectedLine, const std::string &actualLine, int line)
{
    std::u32string e = decode(expectedLine);
    std::u32string a = decode(actualLine);
    // Expected "5" and actual "请输入：5" leave the prefix "请输入：", which reads as a prompt. Tested
    // first, since comparing characters would only report that column 1 differs.
    if (a.size() > e.size() && a.ends_with(e) && looksLikePrompt(encode(a.substr(0, a.size() - e.size()))))
        return make(DifferenceKind::PromptBeforeAnswer, line, 1, expectedLine, encode(a.substr(0, a.size() - e.size())));
    size_t at = std::mismatch(e.begin(), e.end(), a.begin(), a.end()).first - e.begin();
    DifferenceKind kind = characterKind(e, a, at);
    if (kind == DifferenceKind::OtherCharacter) {
        if (auto decimal = decimalDifference(e, a, at, line))
            return *decimal;
    }
    return make(kind, line, static_cast<int>(at + 1), shown(e, at), shown(a, at));
}

} // namespace

Difference explainFirstDifference(std::string_view expected, std::string_view actual)
{
    Lines e = judgeLines(expected);
    Lines a = judgeLines(actual);
    if (e == a)
        return {};
    // The lists differ, so e has at least one line here and front() is valid.
    if (a.empty())
        return make(DifferenceKind::NoOutput, 0, 0, e.front(), {});
    size_t i = std::mismatch(e.begin(), e.end(), a.begin(), a.end()).first - e.begin();
    int line = static_cast<int>(i + 1);
    if (i >= a.size())
        return make(DifferenceKind::MissingLines, line, 0, e[i], {});
    bool prompt = looksLikePrompt(a[i]);
    if (i >= e.size() || (prompt && i + 1 < a.size() && a[i + 1] == e[i]))
        return make(prompt ? DifferenceKind::ExtraPromptLine : DifferenceKind::ExtraLine, line, 0,
                    i < e.size() ? e[i] : std::string(), a[i]);
    return lineDifference(e[i], a[i], line);
}

std::vector<SideBySideRow> sideBySide(std::string_view expected, std::string_view actual)
{
    Lines e = judgeLines(expected);
    Lines a = judgeLines(actual);
    std::vector<SideBySideRow> rows;
    // Rows pair lines by number without realigning, so one extra line near the top can make the
    // rows after it differ too.
    for (size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        SideBySideRow row;
        row.line = static_cast<int>(i + 1);
        row.expectedPresent = i < e.size();
        row.actualPresent = i < a.size();
        row.expected = row.expectedPresent ? e[i] : std::string();
        row.actual = row.actualPresent ? a[i] : std::string();
        // An absent line and an empty one both hold an empty string, so presence is compared as
        // well.
        row.differs = row.expectedPresent != row.actualPresent || row.expected != row.actual;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace lanque
