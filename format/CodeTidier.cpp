#include "CodeTidier.h"

#include "CodeAnchors.h"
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

} // namespace

TidiedText tidyText(std::string_view text, const FormatOptions &options)
{
    if (text.find('\0') != std::string_view::npos)
        return failed(text, "文本中含有空字符（NUL），无法整理。");
    std::optional<std::string> out = callLibrary(std::string(text), libraryOptionText(options));
    if (!out)
        return failed(text, kNoResult);
    std::string tidied = withEnding(std::move(*out), text);
    if (!sameCode(tidied, text))
        return failed(text, "整理代码失败：整理会改动代码本身，文字保持原样。");
    return {true, std::move(tidied), {}};
}

} // namespace lanque
