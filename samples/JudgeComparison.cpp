/*
 * Sorts a program's output into identical, equal under the judge's looser rule, or different. The
 * exact comparison comes first, so texts are split into lines only when their bytes differ.
 */
#include "JudgeComparison.h"

namespace lanque {

namespace {

std::string_view withoutTrailingBlanks(std::string_view line)
{
    size_t end = line.find_last_not_of(" \t\r");
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

} // namespace

std::vector<std::string> judgeLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(withoutTrailingBlanks(text.substr(start, end - start)));
        // For a last line without a newline this passes text.size() and ends the loop; "a\n" gives
        // one line, not a second empty one.
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

JudgeComparison compareAsJudge(std::string_view expected, std::string_view actual)
{
    if (expected == actual)
        return {JudgeComparison::Same, {}};
    if (judgeLines(expected) != judgeLines(actual))
        return {JudgeComparison::Different, {}};
    return {JudgeComparison::SameLoosely,
            "只在行尾空格、末尾空行或换行符（CR LF）上不同，评测时按相同处理"};
}

} // namespace lanque
