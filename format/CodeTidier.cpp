#include "CodeTidier.h"

#include "CodeAnchors.h"

#include <algorithm>
#include <iterator>

#include <cstdlib>
#include <memory>

// The library's C entry point, as its own astyle_main.h declares it (the
// Debian header holds only its classes). The returned text is allocated by
// `alloc` and owned by the caller.
extern "C" {
using AStyleErrorHandler = void (*)(int errorNumber, const char *errorMessage);
using AStyleAllocator = char *(*)(unsigned long memoryNeeded);
#ifndef LANQUE_WITHOUT_ASTYLE
char *AStyleMain(const char *sourceIn, const char *options, AStyleErrorHandler error, AStyleAllocator alloc);
#endif
}

namespace lanque {

namespace {

#ifdef LANQUE_WITHOUT_ASTYLE
constexpr const char *kNoResult = "这个版本没有带上整理代码所需的 Artistic Style 库，无法整理。";
#else
constexpr const char *kNoResult = "整理代码失败：内存不足。";
#endif

[[maybe_unused]] char *allocate(unsigned long size)
{
    return static_cast<char *>(std::malloc(size));
}

// The library reports bad options here and goes on with the good ones; our
// options are fixed, so there is nothing to tell the user.
[[maybe_unused]] void ignoreError(int, const char *) {}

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

// The library's text for the source (owned by the caller, to be freed), or
// null when it has none.
char *callLibrary([[maybe_unused]] const std::string &source, [[maybe_unused]] const std::string &options)
{
#ifdef LANQUE_WITHOUT_ASTYLE
    return nullptr;
#else
    return AStyleMain(source.c_str(), options.c_str(), ignoreError, allocate);
#endif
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
    std::string source(text);
    std::unique_ptr<char, decltype(&std::free)> out(callLibrary(source, libraryOptionText(options)), &std::free);
    if (!out)
        return failed(text, kNoResult);
    std::string tidied = withEnding(out.get(), text);
    if (!sameCode(tidied, text))
        return failed(text, "整理代码失败：整理会改动代码本身，文字保持原样。");
    return {true, std::move(tidied), {}};
}

} // namespace lanque
