#include "NumberText.h"

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace lanque {

namespace {

std::string foldFullWidth(std::u16string_view text)
{
    std::string folded;
    for (char16_t c : text) {
        if (c >= 0xFF01 && c <= 0xFF5E)
            folded += static_cast<char>(c - 0xFF01 + 0x21);
        else if (c == 0x3000)
            folded += ' ';
        else
            folded += c < 0x80 ? static_cast<char>(c) : '\x7F';
    }
    return folded;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipDigits(std::string_view s, size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Length of the decimal number at the start of s, 0 when there is none.
size_t numberLength(std::string_view s)
{
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    size_t intEnd = skipDigits(s, i);
    size_t end = intEnd;
    if (end < s.size() && s[end] == '.')
        end = skipDigits(s, end + 1);
    if (intEnd == i && end <= intEnd + 1)
        return 0;                               // no digit at all
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            ++e;
        if (e < s.size() && isDigit(s[e]))
            end = skipDigits(s, e);
    }
    return end;
}

} // namespace

int readLeadingNumber(std::string_view text, const CodePage &page)
{
    std::string folded = foldFullWidth(page.toUtf16(text));
    std::string_view s(folded);
    size_t start = s.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string_view::npos)
        return 0;
    s.remove_prefix(start);
    size_t length = numberLength(s);
    if (length == 0)
        return 0;
    std::string number(s.substr(0, length));
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    double value = std::trunc(strtod_l(number.c_str(), nullptr, cLocale));
    return value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace lanque
