// Windows form: conversions through MultiByteToWideChar and
// WideCharToMultiByte; the system code page is the ANSI code page (GetACP).
#include "CodePage.h"

#include <algorithm>
#include <cctype>
#include <windows.h>

namespace lanque {

// Holds the number that every conversion here passes to Windows. named() builds no object around
// 0, since it hands out utf8() for an unknown name instead.
struct CodePage::Converters {
    UINT codePage;
};

namespace {

struct NamedPage {
    const char *name;
    UINT codePage;
};

// Names as iconv spells them, for the pages a Chinese editor meets.
constexpr NamedPage kNamedPages[] = {
    {"UTF-8", CP_UTF8}, {"UTF8", CP_UTF8}, {"GBK", 936}, {"CP936", 936}, {"GB2312", 936},
    {"GB18030", 54936}, {"BIG5", 950}, {"CP950", 950}, {"SHIFT_JIS", 932}, {"CP932", 932},
    {"EUC-KR", 949}, {"CP949", 949}, {"CP1252", 1252}, {"WINDOWS-1252", 1252},
};

std::string upper(std::string text)
{
    // The unsigned char parameter matters: a byte above 0x7F passed to toupper as a negative char
    // would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// 0 for a name no table entry or "CP<number>" the system knows.
UINT codePageNamed(const std::string &name)
{
    // The table holds capitals only, so "gbk" is looked up as "GBK" and gives 936.
    std::string key = upper(name);
    for (const NamedPage &page : kNamedPages)
        if (key == page.name)
            return page.codePage;
    // The size test keeps a bare "CP" away from stoul, which throws on an empty string. "cp1251"
    // has no table entry, so its digits are read as 1251, and GetCPInfo decides whether this
    // system has that page.
    if (key.size() > 2 && key.compare(0, 2, "CP") == 0 && key.find_first_not_of("0123456789", 2) == std::string::npos) {
        UINT number = static_cast<UINT>(std::stoul(key.substr(2)));
        CPINFO info;
        return number <= 65535 && GetCPInfo(number, &info) ? number : 0;
    }
    return 0;
}

// Whole text in one call; 0 units when a flag makes the system refuse it.
std::u16string wideOf(UINT page, DWORD flags, std::string_view text)
{
    // Windows treats a length of 0 as an error, so empty text is answered here. toUtf16 must
    // therefore tell empty input apart from refused input, as both give an empty result.
    if (text.empty())
        return {};
    int size = static_cast<int>(text.size());
    // The first call has no buffer and only measures; the second fills a string of exactly that
    // length. Because the size is passed explicitly, no terminating zero is expected or counted.
    int length = MultiByteToWideChar(page, flags, text.data(), size, nullptr, 0);
    std::u16string out(static_cast<size_t>(std::max(length, 0)), u'\0');
    if (length > 0)
        MultiByteToWideChar(page, flags, text.data(), size, reinterpret_cast<wchar_t *>(out.data()), length);
    return out;
}

// Measures and then fills, like wideOf. *usedDefault becomes TRUE when some character had no form
// in the page and a default was put in its place.
std::string bytesOf(UINT page, std::u16string_view text, BOOL *usedDefault)
{
    if (text.empty())
        return {};
    auto wide = reinterpret_cast<const wchar_t *>(text.data());
    int size = static_cast<int>(text.size());
    // Windows fails the call when this pointer is given together with CP_UTF8, so it is dropped
    // and the caller's flag keeps its old value.
    BOOL *flag = page == CP_UTF8 ? nullptr : usedDefault;
    int length = WideCharToMultiByte(page, 0, wide, size, nullptr, 0, nullptr, flag);
    std::string out(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0)
        WideCharToMultiByte(page, 0, wide, size, out.data(), length, nullptr, flag);
    return out;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

CodePage::CodePage(std::string name, bool utf8)
    : name_(std::move(name)), utf8_(utf8),
      converters_(std::make_shared<Converters>(Converters{utf8 ? CP_UTF8 : codePageNamed(name_)})) {}

const CodePage &CodePage::utf8()
{
    static const CodePage page("UTF-8", true);
    return page;
}

CodePage CodePage::named(const std::string &name)
{
    UINT number = codePageNamed(name);
    // An unknown name is not reported: it gives the same shared page as "UTF-8" or "CP65001".
    if (number == 0 || number == CP_UTF8)
        return utf8();
    return CodePage(name, false);
}

CodePage CodePage::system()
{
    UINT acp = GetACP();
    if (acp == CP_UTF8)
        return utf8();
    // The name must be one codePageNamed can turn back into the number: 1252 becomes "CP1252",
    // found in the table, while 1251 becomes "CP1251", read from its digits.
    return named(acp == 936 ? "GBK" : "CP" + std::to_string(acp));
}

size_t CodePage::charLength(std::string_view text, size_t pos) const
{
    if (pos >= text.size())
        return 0;
    auto lead = static_cast<unsigned char>(text[pos]);
    if (!utf8_) {
        size_t length = IsDBCSLeadByteEx(converters_->codePage, lead) ? 2 : 1;
        // A lead byte at the very end of the text counts as 1, not 2, so pos plus the result never
        // passes the end.
        return std::min(length, text.size() - pos);
    }
    return utf8CharLength(text, pos);
}

// Valid text converts in one call; otherwise character by character, each
// undecodable byte becoming U+FFFD.
std::u16string CodePage::toUtf16(std::string_view text) const
{
    UINT page = converters_->codePage;
    std::u16string whole = wideOf(page, MB_ERR_INVALID_CHARS, text);
    // Nothing out of non-empty text means that some byte was invalid, and only then is the slow
    // loop below needed.
    if (!whole.empty() || text.empty())
        return whole;
    std::u16string out;
    for (size_t pos = 0; pos < text.size();) {
        size_t length = charLength(text, pos);
        std::u16string one = wideOf(page, MB_ERR_INVALID_CHARS, text.substr(pos, length));
        if (one.empty()) {
            one = u"\xFFFD";
            length = 1;         // the byte after a bad lead byte gets its own chance
        }
        out += one;
        pos += length;
    }
    return out;
}

// A character the code page lacks becomes one '?', a surrogate pair too.
std::string CodePage::fromUtf16(std::u16string_view text) const
{
    UINT page = converters_->codePage;
    BOOL usedDefault = FALSE;
    std::string whole = bytesOf(page, text, &usedDefault);
    // For UTF-8 the flag stays FALSE, so that page always returns here.
    if (!usedDefault)
        return whole;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A pair such as D83D DE00 is taken as 2 units so that it yields one '?'; a surrogate
        // without its partner goes alone.
        size_t length = isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
        BOOL lacking = FALSE;
        std::string one = bytesOf(page, text.substr(i, length), &lacking);
        // The system's own substitute in `one` is discarded, which keeps the result at a single
        // '?' per character.
        out += lacking ? "?" : one;
        i += length;
    }
    return out;
}

std::string CodePage::toUtf8(std::string_view text) const
{
    std::u16string wide = toUtf16(text);
    return bytesOf(CP_UTF8, wide, nullptr);
}

std::string CodePage::fromUtf8(std::string_view text) const
{
    // Malformed UTF-8 becomes U+FFFD in the first step, and then '?' if this page lacks that
    // character.
    return fromUtf16(utf8().toUtf16(text));
}

} // namespace lanque
