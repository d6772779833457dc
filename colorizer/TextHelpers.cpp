/*
 * Converts texts through the given CodePage and picks out single characters. The terminating zeros
 * are part of the returned strings and count in their size().
 */
#include "TextHelpers.h"

namespace lanque {

std::u16string AnsiToUtf16(std::string_view text, const CodePage &page)
{
    std::u16string units = page.toUtf16(text);
    units.push_back(u'\0');
    return units;
}

std::string AnsiToUtf8(std::string_view text, const CodePage &page)
{
    std::string bytes = page.toUtf8(text);
    bytes.push_back('\0');
    return bytes;
}

std::string Utf8ToAnsi(std::string_view bytes, const CodePage &page)
{
    size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);
    return page.fromUtf8(bytes);
}

std::string CharAt(std::string_view text, int index, const CodePage &page)
{
    if (index < 1)
        return {};
    size_t pos = 0;
    // Characters differ in byte length, so the way to the index-th one is walked from the start,
    // taking index - 1 steps.
    for (int i = 1; i < index && pos < text.size(); ++i)
        pos += page.charLength(text, pos);
    return std::string(text.substr(pos, page.charLength(text, pos)));
}

} // namespace lanque
