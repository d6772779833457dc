/*
 * Encodes the edit box's text for writing. UTF-8 needs no conversion; for another code page the
 * text is converted there and back, and only an identical result counts as success. Otherwise
 * firstLacking searches for the character to name in the message.
 */
#include "TextEncoder.h"

#include "CodePage.h"
#include "TextDecoder.h"

#include <algorithm>

namespace lanque {

namespace {

// Lines before a position, counted from 1; CR LF, LF and CR each end one.
int lineAt(std::string_view text, size_t pos)
{
    std::string_view before = text.substr(0, pos);
    auto lf = std::count(before.begin(), before.end(), '\n');
    auto cr = std::count(before.begin(), before.end(), '\r');
    size_t crLf = 0;
    for (size_t at = before.find("\r\n"); at != std::string_view::npos; at = before.find("\r\n", at + 2))
        ++crLf;
    return static_cast<int>(lf + cr - crLf) + 1;
}

EncodedText firstLacking(std::string_view text, const CodePage &page)
{
    EncodedText result;
    for (size_t pos = 0; pos < text.size();) {
        size_t length = utf8CharLength(text, pos);
        std::string_view one = text.substr(pos, length);
        // Each character makes the round trip alone, so the first one that comes back different is
        // the one reported.
        if (page.toUtf8(page.fromUtf8(one)) != one) {
            result.lacking = one;
            result.line = lineAt(text, pos);
            return result;
        }
        pos += length;
    }
    result.lacking = text.substr(0, 1);   // not reached for a text that does not convert
    result.line = 1;
    return result;
}

} // namespace

EncodedText encodeText(std::string_view text, const TextFormat &format)
{
    EncodedText result;
    if (format.isUtf8()) {
        result.bytes = std::string(format.bom ? kUtf8Bom : "") + std::string(text);
        result.ok = true;
        return result;
    }
    CodePage page = CodePage::named(format.encoding);
    result.bytes = page.fromUtf8(text);
    if (page.toUtf8(result.bytes) == text) {
        result.ok = true;
        return result;
    }
    // The lossy bytes are dropped here, as firstLacking returns a fresh result without them.
    return firstLacking(text, page);
}

} // namespace lanque
