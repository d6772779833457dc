#include "ValueText.h"

#include "Utf8Text.h"

#include <cctype>

namespace lanque {

namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The byte of a three-digit octal escape at text[pos] ('\\' there), or -1
// when there is none or it is below 0x80.
int highByteAt(const std::string &text, size_t pos)
{
    if (pos + 3 >= text.size() || text[pos] != '\\')
        return -1;
    int code = 0;
    for (size_t i = pos + 1; i <= pos + 3; ++i) {
        if (!isOctal(text[i]))
            return -1;
        code = code * 8 + (text[i] - '0');
    }
    return code >= 0x80 && code <= 0xff ? code : -1;
}

bool isUtf8Text(const std::string &bytes)
{
    for (size_t pos = 0; pos < bytes.size();) {
        utf8::Decoded decoded = utf8::decodeAt(bytes, pos);
        if (!decoded.valid)
            return false;
        pos += decoded.length;
    }
    return true;
}

bool isText(const std::string &bytes, const CodePage &page)
{
    if (page.isUtf8())
        return isUtf8Text(bytes);
    std::string text = page.toUtf8(bytes);
    return text.find("\xEF\xBF\xBD") == std::string::npos && page.fromUtf8(text) == bytes;
}

// Runs of escaped bytes 0x80 and up that are text in the page, as raw bytes.
std::string unescapeText(const std::string &gdbText, const CodePage &page)
{
    std::string out;
    for (size_t pos = 0; pos < gdbText.size();) {
        std::string bytes;
        size_t end = pos;
        for (int byte; (byte = highByteAt(gdbText, end)) >= 0; end += 4)
            bytes += static_cast<char>(byte);
        if (bytes.empty()) {
            // An escaped backslash is kept whole so its next byte never starts an escape.
            size_t length = gdbText[pos] == '\\' && pos + 1 < gdbText.size() ? 2 : 1;
            out.append(gdbText, pos, length);
            pos += length;
            continue;
        }
        out += isText(bytes, page) ? bytes : gdbText.substr(pos, end - pos);
        pos = end;
    }
    return out;
}

// UTF-8 with every byte that starts no character written as an octal escape.
std::string escapeBadUtf8(const std::string &bytes)
{
    std::string out;
    for (size_t pos = 0; pos < bytes.size();) {
        utf8::Decoded decoded = utf8::decodeAt(bytes, pos);
        if (decoded.valid) {
            out.append(bytes, pos, decoded.length);
        } else {
            unsigned char byte = static_cast<unsigned char>(bytes[pos]);
            out += {'\\', char('0' + (byte >> 6)), char('0' + ((byte >> 3) & 7)), char('0' + (byte & 7))};
        }
        pos += decoded.valid ? decoded.length : 1;
    }
    return out;
}

// The digits of a type's first array bound ("int [300][200]": "300"); empty
// when it has none.
std::string firstBound(const std::string &type)
{
    for (size_t open = type.find('['); open != std::string::npos; open = type.find('[', open + 1)) {
        size_t close = open + 1;
        while (close < type.size() && std::isdigit(static_cast<unsigned char>(type[close])))
            ++close;
        if (close > open + 1 && close < type.size() && type[close] == ']')
            return type.substr(open + 1, close - open - 1);
    }
    return {};
}

} // namespace

std::string readableValue(const std::string &gdbText, const CodePage &programText)
{
    std::string bytes = unescapeText(gdbText, programText);
    return programText.isUtf8() ? escapeBadUtf8(bytes) : programText.toUtf8(bytes);
}

std::string withArrayCount(const std::string &value, const std::string &type)
{
    std::string count = firstBound(type);
    if (value.size() < 4 || value.compare(value.size() - 4, 4, "...}") != 0 || count.empty())
        return value;
    return value + "（共 " + count + " 个元素，只显示前 " + std::to_string(kShownElements) + " 个）";
}

} // namespace lanque
