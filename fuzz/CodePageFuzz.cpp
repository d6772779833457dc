// Code page conversions and the text helpers built on them. The first byte
// picks the code page; the rest is text in it, or UTF-8, or UTF-16.

#include "FuzzSupport.h"
#include "TextHelpers.h"

#include <cstdint>
#include <cstring>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

// UTF-8 -> code page -> UTF-8 keeps every character the code page has and
// turns each other one into one '?': the whole text converts as its
// characters do one by one.
void checkRoundTrip(std::string_view bytes, const CodePage &page)
{
    std::string utf8 = CodePage::utf8().toUtf8(bytes);
    expect(isValidUtf8(utf8), "UTF-8 cleaning gives valid UTF-8");
    std::string expected;
    for (size_t pos = 0; pos < utf8.size();) {
        size_t n = CodePage::utf8().charLength(utf8, pos);
        std::string_view c(utf8.data() + pos, n);
        std::string back = page.toUtf8(page.fromUtf8(c));
        // A code page may hold one character under two Unicode spellings.
        bool sameInPage = page.fromUtf8(back) == page.fromUtf8(c);
        expect(back == c || back == "?" || sameInPage, "a character survives or becomes one '?'");
        expected += back;
        pos += n;
    }
    std::string inPage = page.fromUtf8(utf8);
    expect(page.toUtf8(inPage) == expected, "a text converts as its characters do");
    expect(page.fromUtf16(page.toUtf16(inPage)) == inPage, "code page -> UTF-16 -> code page keeps the text");
}

// Any bytes in the code page: valid UTF-8 out, and UTF-16 agrees with UTF-8.
void checkFromPage(std::string_view bytes, const CodePage &page)
{
    std::string utf8 = page.toUtf8(bytes);
    expect(isValidUtf8(utf8), "conversion to UTF-8 gives valid UTF-8");
    expect(CodePage::utf8().fromUtf16(page.toUtf16(bytes)) == utf8, "UTF-16 and UTF-8 forms agree");
    expect(AnsiToUtf8(bytes, page) == utf8 + '\0', "AnsiToUtf8 is the UTF-8 form and one zero byte");
    expect(AnsiToUtf16(bytes, page) == page.toUtf16(bytes) + u'\0', "AnsiToUtf16 ends in one zero unit");
    std::string_view upToZero = std::string_view(utf8).substr(0, utf8.find('\0'));
    expect(Utf8ToAnsi(utf8, page) == page.fromUtf8(upToZero), "Utf8ToAnsi stops at the first zero byte");
}

// CharAt walks the text by the lead-byte rule: its characters, joined, are the text.
void checkCharAt(std::string_view bytes, const CodePage &page)
{
    expect(CharAt(bytes, 0, page).empty(), "index 0 gives nothing");
    std::string joined;
    int index = 1;
    for (std::string c; !(c = CharAt(bytes, index, page)).empty() && joined.size() < bytes.size(); ++index)
        joined += c;
    expect(joined == bytes, "CharAt's characters joined give the text");
    expect(static_cast<size_t>(index - 1) == countCharacters(bytes, page), "CharAt counts as charLength");
}

// Arbitrary UTF-16, lone surrogates included: nothing after bad input is dropped.
void checkFromUtf16(std::string_view bytes, const CodePage &page)
{
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    std::string utf8 = CodePage::utf8().fromUtf16(units);
    expect(isValidUtf8(utf8), "UTF-16 to UTF-8 gives valid UTF-8");
    size_t codePoints = 0;
    for (size_t i = 0; i < units.size(); ++i, ++codePoints) {
        bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()
                    && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        i += pair ? 1 : 0;
    }
    expect(countCharacters(utf8, CodePage::utf8()) == codePoints, "every UTF-16 character comes out");
    expect(!countsByLeadByte(page) || countCharacters(page.fromUtf16(units), page) == codePoints,
           "every character comes out in the code page");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const CodePage &page = pickCodePage(data[0]);
    std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    checkRoundTrip(bytes, page);
    checkFromPage(bytes, page);
    checkCharAt(bytes, page);
    checkFromUtf16(bytes, page);
    return 0;
}
