/*
 * Converts text between a code page, UTF-8 and UTF-16 with iconv, using UTF-16LE as the middle
 * step: toUtf8() and fromUtf8() each chain two converters. Input that cannot be converted is
 * replaced and skipped, and the rest goes on. Copies of a CodePage share their converters, and an
 * iconv descriptor holds state, so copies must not convert on two threads at once.
 */
#include "CodePage.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

namespace lanque {

namespace {

// One iconv descriptor for one direction, with the replacement written for
// input it cannot convert and the size of the input unit skipped then.
class Converter {
public:
    Converter(const char *to, const char *from, std::string replacement, size_t unit)
        : cd_(iconv_open(to, from)), replacement_(std::move(replacement)), unit_(unit) {}
    ~Converter() { if (valid()) iconv_close(cd_); }
    // A copy would close the same descriptor a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string run(std::string_view in) const
    {
        std::string out;
        out.reserve(in.size() * 2 + 8);
        char *src = const_cast<char *>(in.data());
        size_t left = in.size();
        // Null buffers put the descriptor back in its starting state, since it is reused and the
        // text before may have ended in the middle of a character.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (left > 0) {
            if (convertSome(src, left, out) != static_cast<size_t>(-1))
                continue;
            // The buffer was full. What fitted is already in out, and src and left have moved on,
            // so the loop simply resumes.
            if (errno == E2BIG)
                continue;
            out += replacement_;          // EILSEQ or EINVAL: skip one unit
            // The limit keeps left from wrapping below zero: with units of 2 bytes and a single
            // byte left over, just 1 is skipped.
            size_t skip = std::min(skipLength(src, left), left);
            src += skip;
            left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    // The references let iconv move the caller's position. errno is put back after the append,
    // which may allocate and change it, because run() decides by it.
    size_t convertSome(char *&src, size_t &left, std::string &out) const
    {
        char buffer[4096];
        char *dst = buffer;
        size_t room = sizeof buffer;
        size_t r = iconv(cd_, &src, &left, &dst, &room);
        int saved = errno;
        out.append(buffer, dst - buffer);
        errno = saved;
        return r;
    }

    // A UTF-16 surrogate pair the target cannot hold is skipped whole, so it
    // becomes one replacement; a lone surrogate is skipped alone, so the
    // unit after it is converted as usual.
    size_t skipLength(const char *src, size_t left) const
    {
        // In little-endian order the high byte comes second. U+1F600 is stored as 3D D8 00 DE, so
        // the high bytes are D8 and DE, and all 4 bytes are skipped for one replacement.
        auto high = [&](size_t unit) { return static_cast<unsigned char>(src[unit * 2 + 1]); };
        if (unit_ == 2 && left >= 4 && high(0) >= 0xD8 && high(0) <= 0xDB && high(1) >= 0xDC && high(1) <= 0xDF)
            return 4;
        return unit_;
    }

    iconv_t cd_;
    std::string replacement_;
    size_t unit_;
};

const std::string kUtf16Replacement("\xFD\xFF", 2); // U+FFFD, little-endian

bool isUtf8Name(const std::string &name)
{
    return strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "UTF8") == 0;
}

} // namespace

// The last argument is the input unit: 1 for bytes, 2 for UTF-16. Each replacement is written in
// the target's encoding, so EF BF BD is U+FFFD in UTF-8.
struct CodePage::Converters {
    Converters(const std::string &name)
        : toUtf16(("UTF-16LE"), name.c_str(), kUtf16Replacement, 1),
          fromUtf16(name.c_str(), "UTF-16LE", "?", 2),
          utf8ToUtf16("UTF-16LE", "UTF-8", kUtf16Replacement, 1),
          utf16ToUtf8("UTF-8", "UTF-16LE", "\xEF\xBF\xBD", 2) {}
    Converter toUtf16;
    Converter fromUtf16;
    Converter utf8ToUtf16;
    Converter utf16ToUtf8;
};

CodePage::CodePage(std::string name, bool utf8)
    : name_(std::move(name)), utf8_(utf8), converters_(std::make_shared<Converters>(name_)) {}

const CodePage &CodePage::utf8()
{
    static const CodePage page("UTF-8", true);
    return page;
}

CodePage CodePage::named(const std::string &name)
{
    if (isUtf8Name(name))
        return utf8();
    CodePage page(name, false);
    // Both directions must open, as a page that could only read or only write would fail later in
    // run().
    if (!page.converters_->toUtf16.valid() || !page.converters_->fromUtf16.valid())
        return utf8();
    return page;
}

CodePage CodePage::system()
{
    const char *codeset = nl_langinfo(CODESET);
    std::string name = codeset ? codeset : "";
    if (name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII")
        return utf8();
    return named(name);
}

size_t CodePage::charLength(std::string_view text, size_t pos) const
{
    if (pos >= text.size())
        return 0;
    auto lead = static_cast<unsigned char>(text[pos]);
    // GBK bytes D6 D0 61 give 2 at position 0 and 1 at position 2; a lead byte that ends the text
    // gives 1.
    if (!utf8_)
        return std::min<size_t>(lead >= 0x81 && lead <= 0xFE ? 2 : 1, text.size() - pos);
    size_t length = std::min(utf8LeadLength(lead), text.size() - pos);
    // For E4 B8 41 the lead byte promises 3, but 41 is no continuation byte, so the answer is 1.
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;               // broken sequence: the lead byte stands alone
    }
    return length;
}

std::u16string CodePage::toUtf16(std::string_view text) const
{
    std::string bytes = utf8_ ? converters_->utf8ToUtf16.run(text) : converters_->toUtf16.run(text);
    // The bytes are UTF-16LE, so reading them as char16_t relies on a little-endian machine.
    return std::u16string(reinterpret_cast<const char16_t *>(bytes.data()), bytes.size() / 2);
}

std::string CodePage::fromUtf16(std::u16string_view text) const
{
    std::string_view bytes(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    return utf8_ ? converters_->utf16ToUtf8.run(bytes) : converters_->fromUtf16.run(bytes);
}

std::string CodePage::toUtf8(std::string_view text) const
{
    // UTF-8 text makes the round trip too, so broken bytes come out as U+FFFD instead of being
    // copied through.
    if (utf8_)
        return converters_->utf16ToUtf8.run(converters_->utf8ToUtf16.run(text));
    return converters_->utf16ToUtf8.run(converters_->toUtf16.run(text));
}

std::string CodePage::fromUtf8(std::string_view text) const
{
    std::string utf16 = converters_->utf8ToUtf16.run(text);
    return utf8_ ? converters_->utf16ToUtf8.run(utf16) : converters_->fromUtf16.run(utf16);
}

} // namespace lanque
