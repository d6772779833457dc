#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace lanque {

// A byte encoding for "ANSI" text: the system's multi-byte code page (GBK on
// Chinese Windows, the locale's character set on Linux). Every conversion
// keeps going past bad input: an undecodable byte becomes U+FFFD, a character
// the code page cannot hold becomes '?'; nothing after it is dropped.
class CodePage {
public:
    // The locale's character set; the C/POSIX locale counts as UTF-8.
    // Assumes setlocale(LC_CTYPE, "") has run (QApplication does it).
    static CodePage system();
    static const CodePage &utf8();
    // An iconv name such as "GBK"; an unknown name falls back to UTF-8.
    static CodePage named(const std::string &name);
    // The code page a text file that is not UTF-8 is taken to be in: the
    // system's, or GB18030 where the system's is UTF-8 (or none), so GBK
    // files from Chinese Windows read right everywhere.
    static CodePage ansi();

    const std::string &name() const { return name_; }
    bool isUtf8() const { return utf8_; }

    // Bytes taken by the character that starts at text[pos], by the code
    // page's lead-byte rule, clipped to the end of the text; 0 at the end.
    // In UTF-8 a lead byte whose continuation bytes are missing or broken
    // stands alone, so one bad byte never swallows the characters after it.
    size_t charLength(std::string_view text, size_t pos) const;

    std::u16string toUtf16(std::string_view text) const;
    std::string fromUtf16(std::u16string_view text) const;
    std::string toUtf8(std::string_view text) const;
    std::string fromUtf8(std::string_view text) const;

private:
    struct Converters;
    CodePage(std::string name, bool utf8);

    std::string name_;
    bool utf8_ = true;
    std::shared_ptr<Converters> converters_;
};

inline CodePage CodePage::ansi()
{
    CodePage page = system();
    return page.isUtf8() ? named("GB18030") : page;
}

// Byte length of a UTF-8 character from its lead byte: below 0xC0 one byte,
// 0xC0-0xDF two, 0xE0-0xEF three, 0xF0 and above four.
inline size_t utf8LeadLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Bytes of the UTF-8 character at text[pos] (pos inside the text), clipped
// to the end; a lead byte whose continuation bytes are missing or broken
// stands alone.
inline size_t utf8CharLength(std::string_view text, size_t pos)
{
    size_t length = std::min(utf8LeadLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

} // namespace lanque
