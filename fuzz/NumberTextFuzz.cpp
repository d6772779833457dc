// Reading a settings value as a number: any bytes in any code page, never a
// crash or undefined behaviour; full-width spellings read as the ASCII ones.

#include "FuzzSupport.h"
#include "NumberText.h"

#include <cstdint>
#include <string>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

// The full-width form (U+FF01-U+FF5E) of printable ASCII, blanks as U+3000.
std::string fullWidth(std::string_view ascii)
{
    std::string wide;
    for (char c : ascii) {
        char32_t w = c == ' ' ? U'\u3000' : U'\uFF01' + (c - '!');
        wide += static_cast<char>(0xE0 | (w >> 12));
        wide += static_cast<char>(0x80 | ((w >> 6) & 0x3F));
        wide += static_cast<char>(0x80 | (w & 0x3F));
    }
    return wide;
}

bool isPrintableAscii(std::string_view text)
{
    for (char c : text) {
        if (c < ' ' || c > '~')
            return false;
    }
    return true;
}

// Up to nine ASCII digits after blanks read as their plain value.
void checkShortDigits(std::string_view text, int read)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return;
    std::string_view digits = text.substr(start, 9);
    size_t n = digits.find_first_not_of("0123456789");
    digits = digits.substr(0, n);
    bool whole = n == std::string_view::npos && start + digits.size() == text.size();
    if (!digits.empty() && whole)
        expect(read == std::stoi(std::string(digits)), "plain digits read as their value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const CodePage &page = pickCodePage(data[0]);
    std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    int read = readLeadingNumber(text, page);
    (void)read;
    if (isPrintableAscii(text)) {
        int ascii = readLeadingNumber(text, CodePage::utf8());
        expect(readLeadingNumber(text, pickCodePage(1)) == ascii, "GBK reads ASCII as UTF-8 does");
        expect(readLeadingNumber(fullWidth(text), CodePage::utf8()) == ascii, "full-width reads as ASCII");
        checkShortDigits(text, ascii);
    }
    return 0;
}
