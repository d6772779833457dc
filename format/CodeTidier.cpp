#include "CodeTidier.h"

#include "CodeAnchors.h"
#include "ContinuedComments.h"
#include "LibraryCall.h"

#include <algorithm>
#include <iterator>

namespace lanque {

namespace {

#ifdef LANQUE_WITHOUT_ASTYLE
constexpr const char *kNoResult = "这个版本没有带上整理代码所需的 Artistic Style 库，无法整理。";
#else
constexpr const char *kNoResult = "整理代码失败：内存不足。";
#endif

std::string_view finalLineEnd(std::string_view text)
{
    if (text.ends_with("\r\n"))
        return "\r\n";
    if (text.ends_with('\n') || text.ends_with('\r'))
        return text.substr(text.size() - 1);
    return {};
}

// The library keeps the text's last line end, but for a lone CR on a text's
// only line, which comes back as LF: give the text back its own.
std::string withEnding(std::string text, std::string_view original)
{
    std::string_view had = finalLineEnd(original);
    std::string_view has = finalLineEnd(text);
    if (!had.empty() && had != has)
        text.replace(text.size() - has.size(), has.size(), had);
    return text;
}

// Whether two texts differ only in blanks and line breaks.
bool sameCode(std::string_view a, std::string_view b)
{
    auto code = [](std::string_view text) {
        std::string kept;
        std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return !isLayoutByte(c); });
        return kept;
    };
    return code(a) == code(b);
}

TidiedText failed(std::string_view text, std::string error)
{
    return {false, std::string(text), std::move(error)};
}

// The library's time grows with the square of a line's length, and most
// steeply for a chain of << (one of 4 000 bytes takes most of a second, see
// bench/FormatBench.cpp). A text is tidied when no line is longer than
// kLongestLine and the squares of the lengths of its long lines (over
// kLongLine) add up to no more than kLongLineBudget: two lines of the
// longest kind, a third of a second at worst.
// Limitation: a text of hundreds of kilobytes takes seconds however short
// its lines.
constexpr std::size_t kLongestLine = 2000;
constexpr std::size_t kLongLine = 256;
constexpr std::size_t kLongLineBudget = 2 * kLongestLine * kLongestLine;

// Why the text would take too long to tidy; empty when it would not.
std::string tooSlowReason(std::string_view text)
{
    std::size_t number = 1;
    std::size_t cost = 0;
    for (std::size_t start = 0; start < text.size(); ++number) {
        std::size_t length = std::min(text.find_first_of("\r\n", start), text.size()) - start;
        if (length > kLongestLine)
            return "第 " + std::to_string(number) + " 行太长（超过 " + std::to_string(kLongestLine) + " 个字节）";
        cost += length > kLongLine ? length * length : 0;
        if (cost > kLongLineBudget)
            return "很长的行太多（到第 " + std::to_string(number) + " 行为止）";
        start = nextLineStart(text, start);
    }
    return {};
}

} // namespace

TidiedText tidyText(std::string_view text, const FormatOptions &options)
{
    if (text.find('\0') != std::string_view::npos)
        return failed(text, "文本中含有空字符（NUL），无法整理。");
    if (std::string reason = tooSlowReason(text); !reason.empty())
        return failed(text, reason + "，整理它会很慢，没有整理。请把长行分成几行再试。");
    std::optional<std::string> out = callLibrary(std::string(text), libraryOptionText(options));
    if (!out)
        return failed(text, kNoResult);
    std::string tidied = withEnding(std::move(*out), text);
    if (!sameCode(tidied, text))
        return failed(text, "整理代码失败：整理会改动代码本身，文字保持原样。");
    std::optional<std::string> kept = keepContinuedComments(text, std::move(tidied));
    if (!kept)
        return failed(text, "整理代码失败：整理会把代码移进以 \\ 结尾的 // 注释所连接的下一行，文字保持原样。");
    return {true, std::move(*kept), {}};
}

} // namespace lanque
