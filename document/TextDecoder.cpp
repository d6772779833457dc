/*
 * Decodes a file's bytes by trying UTF-8 first and the ANSI code page second, then rejects text
 * with NUL characters and detects the line end. Both paths meet before those last steps, so they
 * apply to either encoding.
 */
#include "TextDecoder.h"

#include "CodePage.h"

#include <array>

namespace lanque {

const std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isUtf8(std::string_view bytes)
{
    return CodePage::utf8().toUtf8(bytes) == bytes;
}

LineEnd detectLineEnd(std::string_view text, LineEnd fallback)
{
    std::array<size_t, 3> counts{};   // in the order of LineEnd
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping the LF counts the pair once: "a\r\nb\nc\r\n" gives two CR LF and one LF.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++counts[static_cast<size_t>(LineEnd::CrLf)], ++i;
        else if (text[i] == '\n')
            ++counts[static_cast<size_t>(LineEnd::Lf)];
        else if (text[i] == '\r')
            ++counts[static_cast<size_t>(LineEnd::Cr)];
    }
    size_t best = 0;
    for (size_t kind = 1; kind < counts.size(); ++kind)
        if (counts[kind] > counts[best])
            best = kind;
    return counts[best] ? static_cast<LineEnd>(best) : fallback;
}

DecodedText decodeText(std::string_view bytes, LineEnd fallback)
{
    DecodedText decoded;
    bool bom = bytes.starts_with(kUtf8Bom);
    std::string_view body = bom ? bytes.substr(kUtf8Bom.size()) : bytes;
    if (isUtf8(body)) {
        decoded.text = body;
        decoded.format.bom = bom;
    } else {
        CodePage page = CodePage::ansi();
        // Converts all the bytes, including a leading mark, since what follows the mark was not
        // valid UTF-8.
        decoded.text = page.toUtf8(bytes);
        decoded.format.encoding = page.name();
        if (page.fromUtf8(decoded.text) != bytes)
            return {};
    }
    if (decoded.text.find('\0') != std::string::npos)
        return {};
    decoded.format.lineEnd = detectLineEnd(decoded.text, fallback);
    decoded.ok = true;
    return decoded;
}

} // namespace lanque
