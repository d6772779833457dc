#include "NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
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

// What a number too large or too small for a double stands for.
double outOfRange(std::string_view number)
{
    size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-')
        return 0;
    return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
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
    // from_chars reads the C form whatever the locale, but takes no '+'.
    size_t skip = s[0] == '+' ? 1 : 0;
    double value = 0;
    if (std::from_chars(s.data() + skip, s.data() + length, value).ec == std::errc::result_out_of_range)
        value = outOfRange(s.substr(0, length));
    value = std::trunc(value);
    return value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace lanque
