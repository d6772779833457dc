/*
 * Support code shared by the fuzz targets: property checks, text measures, a choice of code page
 * and a scratch folder. Every check ends in expect, which aborts the process on a broken property,
 * so code after a check can rely on it. The code page list and the scratch folder are built on
 * first use and then kept for later inputs in the same process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace lanque::fuzz {

void expect(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

namespace {

void printEscaped(const char *label, std::string_view text)
{
    std::fprintf(stderr, "%s: \"", label);
    // Taken as unsigned so that a byte such as 0xE4 prints as \xE4 and not as a sign-extended
    // negative int.
    for (unsigned char c : text)
        std::fprintf(stderr, c >= 0x20 && c < 0x7F && c != '\\' ? "%c" : "\\x%02X", c);
    std::fprintf(stderr, "\"\n");
}

} // namespace

void expectSame(std::string_view actual, std::string_view expected, const char *property)
{
    if (actual != expected) {
        printEscaped("actual  ", actual);
        printEscaped("expected", expected);
    }
    // Comes after the printing because a failure here does not return.
    expect(actual == expected, property);
}

size_t countCharacters(std::string_view text, const CodePage &page)
{
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += page.charLength(text, pos))
        ++count;
    return count;
}

bool isValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        // C0 and C1 could only begin overlong forms, and F5 upward would pass U+10FFFF; these and
        // stray continuation bytes get length 0.
        size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > text.size())
            return false;
        // Keeps the lead byte's payload bits: for E4, n is 3, the mask is 0x0F and c starts as 4.
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        // Indexed by sequence length: E0 80 80 decodes to 0, below 0x800, so it is refused as
        // overlong.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

bool countsByLeadByte(const CodePage &page)
{
    return page.isUtf8() || page.name() == "GBK";
}

const CodePage &pickCodePage(unsigned char choice)
{
    // The order matters: targets pass 0 or 1 to get UTF-8 or GBK.
    static const std::vector<CodePage> pages = {
        CodePage::utf8(), CodePage::named("GBK"), CodePage::named("GB18030"),
        CodePage::named("BIG5"), CodePage::named("SHIFT_JIS"), CodePage::named("CP1252"),
    };
    return pages[choice % pages.size()];
}

void writeFile(const std::string &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    expect(out.good(), "the input file can be written");
}

namespace {

// A mkdtemp folder, removed with everything in it when the process ends.
struct ScratchFolder {
    std::string path;

    ScratchFolder()
    {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "lanque-fuzz-XXXXXX").string();
        expect(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        path = pattern + "/";
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

} // namespace

const std::string &scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path;
}

void clearFolder(const std::string &folder)
{
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

} // namespace lanque::fuzz
