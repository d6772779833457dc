/*
 * Changes one key in INI text while leaving the other lines byte for byte alone. withIniValueIn
 * finds the encoding from the leading bytes, brings text and value to a common encoding, and hands
 * them to withIniValue, which does the edit and knows nothing of byte order marks. That edit is a
 * single pass over the lines, copying them to a new string and noting where a missing key would
 * go. Nothing here touches the disk; callers read and write the file.
 */
#include "IniText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lanque {

namespace {

std::string_view trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The lines with their own line ends; the last may have none.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The end is one past the newline, so each piece keeps its line end and joining the pieces
        // gives the text back unchanged.
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The section a header line opens, or nothing when it is no header, by the
// rule of this system's reader: the name is all between "[" and the first
// "]", blanks included, so "[ font ]" is no [font]; Windows' own reader
// drops the blanks.
bool sectionHeader(std::string_view line, std::string_view &name)
{
    std::string_view text = trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.find(']') == std::string_view::npos)
        return false;
    // For "[font]" the bracket is found at 5, so 4 characters are taken from position 1. Text
    // after the bracket, such as a remark, is ignored.
    name = text.substr(1, text.find(']') - 1);
#ifdef _WIN32
    name = trimmed(name);
#endif
    return true;
}

bool holdsKey(std::string_view line, std::string_view key)
{
    // Whichever of the two separators comes first ends the name, so "size: 12" holds the key
    // "size". A commented-out ";size=12" does not, as its name begins with the semicolon.
    size_t equals = line.find_first_of("=:");
    return equals != std::string_view::npos && sameName(trimmed(line.substr(0, equals)), key);
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::u16string fromUtf16Bytes(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    // Units are taken in pairs of bytes; an odd byte at the end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 61 00 give 0x0061 in little-endian order and 0x6100 in big-endian order.
        units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return units;
}

std::string toUtf16Bytes(std::u16string_view units, bool bigEndian)
{
    std::string bytes;
    for (char16_t unit : units) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

} // namespace

IniEncoding iniEncodingOf(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        return IniEncoding::Utf8Bom;
    if (bytes.starts_with("\xFF\xFE"))
        return IniEncoding::Utf16Le;
    if (bytes.starts_with("\xFE\xFF"))
        return IniEncoding::Utf16Be;
    return IniEncoding::CodePage;
}

std::string withIniValueIn(std::string_view bytes, std::string_view section, std::string_view key,
                           std::string_view value, const CodePage &page)
{
    IniEncoding encoding = iniEncodingOf(bytes);
    // Without a mark the text and the value are both taken to be in the code page, so neither is
    // converted.
    if (encoding == IniEncoding::CodePage)
        return withIniValue(bytes, section, key, value);
    std::string utf8Value = page.toUtf8(value);
    // The mark is cut off first: left in place, it would keep a header on the first line from
    // being recognised.
    if (encoding == IniEncoding::Utf8Bom)
        return std::string(kUtf8Bom) + withIniValue(bytes.substr(kUtf8Bom.size()), section, key, utf8Value);
    bool bigEndian = encoding == IniEncoding::Utf16Be;
    const CodePage &utf8 = CodePage::utf8();
    std::string text = utf8.fromUtf16(fromUtf16Bytes(bytes.substr(2), bigEndian));
    std::string changed = withIniValue(text, section, key, utf8Value);
    return std::string(bytes.substr(0, 2)) + toUtf16Bytes(utf8.toUtf16(changed), bigEndian);
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value)
{
    // One CRLF anywhere in the text makes the added lines end that way too.
    std::string newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string entry = std::string(key) + "=" + std::string(value) + newline;
    std::vector<std::string_view> lines = splitLines(text);
    std::string out;
    bool inSection = false, done = false;
    size_t sectionEnd = std::string::npos;   // where a missing key goes
    for (std::string_view line : lines) {
        std::string_view name;
        if (sectionHeader(line, name))
            inSection = sameName(name, section);
        else if (inSection && holdsKey(line, key)) {
            // The first match becomes the new entry and later ones vanish, also those in a second
            // section of the same name. The entry brings its own line end, as the replaced line's
            // goes with it.
            out += done ? "" : entry;
            done = true;
            continue;
        }
        out += line;
        // Blank lines do not move the mark. In "[font]\nsize=12\n\n[edit]\n" it stays at 15, so a
        // new key lands right after "size=12" and the blank line still precedes "[edit]".
        if (inSection && !trimmed(line).empty())
            sectionEnd = out.size();
    }
    if (done)
        return out;
    if (sectionEnd == std::string::npos) {
        if (!out.empty() && out.back() != '\n')
            out += newline;
        return out + "[" + std::string(section) + "]" + newline + entry;
    }
    std::string before = out.substr(0, sectionEnd);
    // The section's last line may be the file's last and lack a line end; without this the entry
    // would run on from it. The string cannot be empty here, since the mark is set only after a
    // non-blank line was copied.
    if (before.back() != '\n')
        before += newline;
    return before + entry + out.substr(sectionEnd);
}

} // namespace lanque
