/*
 * Turns a line of gdb's output into an MiRecord and quotes words for the way back. parseMiLine
 * takes off the token, and readRecord chooses by the sign after it between a quoted stream text
 * and a class with named results. The readers below share one position that each moves past what
 * it has read, and they call each other for nested tuples and lists. A false from any of them
 * travels up to parseMiLine, which then keeps the whole line as plain text.
 */
#include "MiParser.h"

#include <cctype>
#include <charconv>

namespace lanque {

MiValue::MiValue() = default;
MiValue::~MiValue() = default;
MiValue::MiValue(const MiValue &) = default;
MiValue::MiValue(MiValue &&) noexcept = default;
MiValue &MiValue::operator=(const MiValue &) = default;
MiValue &MiValue::operator=(MiValue &&) noexcept = default;

// A linear search in gdb's order. The pointer leads into fields, so it holds only while this value
// lives and its fields are not changed.
const MiValue *MiValue::find(const std::string &name) const
{
    for (const auto &[key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

std::string MiValue::str(const std::string &name) const
{
    // A field holding a tuple or list also gives an empty text, since the parser fills text only
    // for strings.
    const MiValue *value = find(name);
    return value ? value->text : std::string();
}

int MiValue::integer(const std::string &name, int fallback) const
{
    std::string text = str(name);
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text and fit an int: "12" gives 12, while "12a", "0x1f",
    // "99999999999" and an empty text give the fallback.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? number : fallback;
}

namespace {

// Declared ahead because values and the items inside them read each other in turn.
bool readValue(std::string_view line, size_t &pos, MiValue &out, int depth);

char escapedChar(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'e': return '\033';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    // Covers the quote and the backslash, which stand for themselves, as does any other character
    // without a meaning above.
    default: return c;
    }
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// Up to three octal digits at pos, as one byte.
char readOctal(std::string_view line, size_t &pos)
{
    int code = 0;
    // Three digits at most, so a digit after them is ordinary text. 345 gives 3*64 + 4*8 + 5 =
    // 229, the byte 0xE5; a Chinese character in UTF-8 arrives as several such escapes.
    for (int i = 0; i < 3 && pos < line.size() && isOctal(line[pos]); ++i)
        code = code * 8 + (line[pos++] - '0');
    return static_cast<char>(code);
}

// The cast is needed because isalnum is undefined for negative values, which bytes beyond ASCII
// have where char is signed.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

std::string readName(std::string_view line, size_t &pos)
{
    size_t start = pos;
    while (pos < line.size() && isNameChar(line[pos]))
        ++pos;
    return std::string(line.substr(start, pos - start));
}

// name=value; depth: how many tuples and lists enclose it.
bool readResult(std::string_view line, size_t &pos, std::pair<std::string, MiValue> &out, int depth)
{
    out.first = readName(line, pos);
    if (out.first.empty() || pos >= line.size() || line[pos] != '=')
        return false;
    return readValue(line, ++pos, out.second, depth);
}

// The items of a tuple {...} or list [...] up to `close`; list items may be
// bare values or named results.
bool readItems(std::string_view line, size_t &pos, char close, MiValue &out, int depth)
{
    // The outermost tuple or list has depth 1, so 64 levels are read and the 65th makes the whole
    // line fail.
    if (depth > kMaxMiDepth)
        return false;
    ++pos;
    while (pos < line.size() && line[pos] != close) {
        std::pair<std::string, MiValue> item;
        // The first character decides: a value starts with a quote, a brace or a bracket, none of
        // which can start a name. A bare value is stored under an empty name.
        bool named = isNameChar(line[pos]);
        if (named ? !readResult(line, pos, item, depth) : !readValue(line, pos, item.second, depth))
            return false;
        out.fields.push_back(std::move(item));
        if (pos < line.size() && line[pos] == ',')
            ++pos;
    }
    // The line ended before the closing sign.
    if (pos >= line.size())
        return false;
    ++pos;
    return true;
}

bool readValue(std::string_view line, size_t &pos, MiValue &out, int depth)
{
    if (pos >= line.size())
        return false;
    if (line[pos] == '"')
        return readMiString(line, pos, out.text);
    if (line[pos] == '{') {
        out.kind = MiValue::Kind::Tuple;
        return readItems(line, pos, '}', out, depth + 1);
    }
    if (line[pos] == '[') {
        out.kind = MiValue::Kind::List;
        return readItems(line, pos, ']', out, depth + 1);
    }
    return false;
}

// ,name=value,name=value... to the end of the line.
bool readResults(std::string_view line, size_t pos, MiValue &out)
{
    // For ^running nothing follows the class, and the result is an empty tuple. For
    // ,reason="end",line="7" it holds two fields in that order.
    out.kind = MiValue::Kind::Tuple;
    while (pos < line.size()) {
        if (line[pos] != ',')
            return false;
        std::pair<std::string, MiValue> item;
        if (!readResult(line, ++pos, item, 0))
            return false;
        out.fields.push_back(std::move(item));
    }
    return true;
}

MiRecord::Kind kindOf(char sign)
{
    switch (sign) {
    case '^': return MiRecord::Kind::Result;
    case '*': return MiRecord::Kind::ExecAsync;
    case '+': return MiRecord::Kind::StatusAsync;
    case '=': return MiRecord::Kind::NotifyAsync;
    case '~': return MiRecord::Kind::Console;
    case '@': return MiRecord::Kind::Target;
    case '&': return MiRecord::Kind::Log;
    default: return MiRecord::Kind::Other;
    }
}

bool isStream(MiRecord::Kind kind)
{
    return kind == MiRecord::Kind::Console || kind == MiRecord::Kind::Target || kind == MiRecord::Kind::Log;
}

// The record after its token; false when it is not well-formed.
bool readRecord(std::string_view line, size_t pos, MiRecord &record)
{
    // The caller makes sure that pos is inside the line.
    record.kind = kindOf(line[pos]);
    if (record.kind == MiRecord::Kind::Other)
        return false;
    ++pos;
    // A stream record must end right at its closing quote; a line with more behind it is not taken
    // as gdb's.
    if (isStream(record.kind))
        return readMiString(line, pos, record.text) && pos == line.size();
    record.resultClass = readName(line, pos);
    return !record.resultClass.empty() && readResults(line, pos, record.results);
}

} // namespace

bool readMiString(std::string_view line, size_t &pos, std::string &out)
{
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // A backslash as the line's last character is kept as text, and the string then counts as
        // not closed. readOctal stops after the last digit, so pos steps back one for the loop's
        // own ++pos; otherwise the next character would be lost.
        if (c != '\\' || pos + 1 >= line.size())
            out += c;
        else if (isOctal(line[++pos]))
            out += readOctal(line, pos), --pos;
        else
            out += escapedChar(line[pos]);
    }
    return false;
}

MiRecord parseMiLine(std::string_view line)
{
    // readLines cuts at the newline only, so a CR before it is still here.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    MiRecord record;
    if (line == "(gdb)" || line == "(gdb) ") {
        record.kind = MiRecord::Kind::Prompt;
        return record;
    }
    size_t pos = 0;
    while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])))
        ++pos;
    // Without digits the token stays -1; 12^done gives 12. Digits too large for a long long make
    // the line an ordinary text, as does a line of digits alone, which a program may well print.
    bool tokenRead = pos == 0 || std::from_chars(line.data(), line.data() + pos, record.token).ec == std::errc();
    if (tokenRead && pos < line.size() && readRecord(line, pos, record))
        return record;
    // A fresh record, because the failed attempt may have left a kind, a token or some results in
    // the first one.
    MiRecord other;
    other.text = std::string(line);
    return other;
}

std::string quoteMi(const std::string &word)
{
    std::string quoted = "\"";
    // C:\a becomes "C:\\a", which readMiString would turn back into the same bytes.
    for (char c : word) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace lanque
