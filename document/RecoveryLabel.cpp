/*
 * Turns a file's path and format into key=value lines and back. write escapes the path so that it
 * stays on one line; read splits the label into fields, checks them, and only then undoes the
 * escaping. An encoding or line end that is not recognised rejects the whole label, so the caller
 * gets a complete format or nothing.
 */
#include "RecoveryLabel.h"

#include "CodePage.h"

#include <array>
#include <map>

namespace lanque {

namespace {

// Line-end names, in the order of LineEnd.
constexpr std::array<std::string_view, 3> kLineEndNames = {"crlf", "lf", "cr"};

// A path may hold any byte but NUL: %, CR and LF are written as %XX.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '%' ? "%25" : c == '\n' ? "%0A" : c == '\r' ? "%0D" : std::string(1, c);
    return out;
}

// Returns -1 for anything but a digit or a capital A to F, the only forms escaped writes.
int hexDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The path back from its escaped form; a stray % stays as it is.
std::string unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Two more characters must follow the %. For "%25", high is 2 and low is 5, giving 37, the
        // % itself, and the index then skips both digits.
        int high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An encoding this system can write: UTF-8 or a code page it knows.
bool knownEncoding(const std::string &name)
{
    // A name other than kUtf8 that still leads to a UTF-8 page is refused.
    return name == TextFormat::kUtf8 || !CodePage::named(name).isUtf8();
}

std::map<std::string, std::string, std::less<>> fields(std::string_view label)
{
    std::map<std::string, std::string, std::less<>> result;
    for (size_t start = 0; start < label.size();) {
        // The last line may lack its line break; it then ends with the label. Of two lines with
        // the same key the first wins, as emplace does not overwrite.
        size_t end = std::min(label.find('\n', start), label.size());
        std::string_view line = label.substr(start, end - start);
        size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            result.emplace(line.substr(0, equals), line.substr(equals + 1));
        start = end + 1;
    }
    return result;
}

std::optional<LineEnd> lineEndNamed(const std::string &name)
{
    for (size_t i = 0; i < kLineEndNames.size(); ++i)
        if (name == kLineEndNames[i])
            return static_cast<LineEnd>(i);
    return std::nullopt;
}

} // namespace

std::string RecoveryLabel::write(const std::string &path, const TextFormat &format)
{
    if (path.empty())
        return {};
    return "path=" + escaped(path) + "\nencoding=" + format.encoding + "\nbom=" + (format.bom ? "1" : "0") +
           "\nlineend=" + std::string(kLineEndNames[static_cast<size_t>(format.lineEnd)]) + "\n";
}

std::optional<RecoveryLabel> RecoveryLabel::read(std::string_view label)
{
    auto values = fields(label);
    auto path = values.find("path"), encoding = values.find("encoding"), lineEnd = values.find("lineend");
    if (path == values.end() || path->second.empty() || encoding == values.end() ||
        !knownEncoding(encoding->second) || lineEnd == values.end() || !lineEndNamed(lineEnd->second))
        return std::nullopt;
    RecoveryLabel result;
    result.path = unescaped(path->second);
    // Checked after unescaping, since %00 only becomes a NUL there.
    if (result.path.find('\0') != std::string::npos)
        return std::nullopt;                      // no file's path holds a NUL

    result.format.encoding = encoding->second;
    // A missing bom line reads as no mark. The lookup may insert an entry, but map iterators such
    // as lineEnd stay valid.
    result.format.bom = values["bom"] == "1";
    result.format.lineEnd = *lineEndNamed(lineEnd->second);
    return result;
}

} // namespace lanque
