#include "DiagnosticParser.h"

#include "Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace lanque {

namespace {

// A `PREFIX: KIND: MESSAGE` line cut at its first kind marker. Read by hand:
// template errors make lines far longer than a regex should walk.
struct Located {
    std::string_view file;
    int line = 0;
    int column = 0;
    Severity severity = Severity::Error;
    std::string_view message;
};

int toNumber(std::string_view digits)
{
    int value = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size() ? value : -1;
}

// The number the text starts with; 0 when it starts with none or one too
// large for an int.
int leadingNumber(std::string_view text)
{
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && value > 0 ? value : 0;
}

// Takes a trailing `:NUMBER` off the prefix; -1 when there is none.
int takeNumber(std::string_view &prefix)
{
    size_t colon = prefix.rfind(':');
    int value = colon == std::string_view::npos ? -1 : toNumber(prefix.substr(colon + 1));
    if (value >= 0)
        prefix = prefix.substr(0, colon);
    return value;
}

bool readLocated(std::string_view line, Located &out)
{
    static constexpr std::pair<std::string_view, Severity> kKinds[] = {
        {": fatal error: ", Severity::Error}, {": error: ", Severity::Error},
        {": warning: ", Severity::Warning}, {": note: ", Severity::Note}};
    size_t best = std::string_view::npos;
    for (auto [marker, severity] : kKinds) {
        size_t at = line.find(marker);
        if (at < best) {
            best = at;
            out.severity = severity;
            out.message = line.substr(at + marker.size());
        }
    }
    if (best == std::string_view::npos)
        return false;
    out.file = line.substr(0, best);
    int last = takeNumber(out.file);
    int first = last >= 0 ? takeNumber(out.file) : -1;
    out.line = first >= 0 ? first : std::max(last, 0);
    out.column = first >= 0 ? last : 0;
    return true;
}

// The linker's own errors: `…: undefined reference to `f'`, `…/ld: cannot …`
// (not its `in function `main':` lines, which only say where).
bool readLinker(std::string_view line, std::string &message)
{
    for (const char *phrase : {"undefined reference to ", "multiple definition of "}) {
        if (size_t at = line.find(phrase); at != std::string_view::npos) {
            message = line.substr(at);
            return true;
        }
    }
    for (std::string_view name : {"ld: ", "ld.exe: "}) {
        size_t at = line.find(name);
        bool program = at != std::string_view::npos && (at == 0 || line[at - 1] == '/' || line[at - 1] == '\\');
        if (program && !line.ends_with(":")) {
            message = line.substr(at + name.size());
            return true;
        }
    }
    return false;
}

// The shell or cmd found no compiler: `…: g++: not found` (sh), `g++: command
// not found` (bash), `'g++' is not recognized …` or its translation (cmd).
bool compilerMissing(std::string_view line)
{
    return line.ends_with("g++: not found") || line.ends_with("g++: command not found") ||
           line.starts_with("'g++' ");
}

bool validUtf8(std::string_view bytes)
{
    for (size_t pos = 0; pos < bytes.size();) {
        utf8::Decoded c = utf8::decodeAt(bytes, pos);
        if (!c.valid)
            return false;
        pos += c.length;
    }
    return true;
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// `\NNN` at pos: the byte it stands for.
bool octalAt(std::string_view text, size_t pos, char &byte)
{
    if (pos + 4 > text.size())
        return false;
    if (text[pos] != '\\' || !isOctal(text[pos + 1]) || !isOctal(text[pos + 2]) || !isOctal(text[pos + 3]))
        return false;
    byte = static_cast<char>((text[pos + 1] - '0') * 64 + (text[pos + 2] - '0') * 8 + (text[pos + 3] - '0'));
    return true;
}

// `\Uxxxxxxxx` or `\uxxxx` at pos: the character and the escape's length.
size_t unicodeEscapeAt(std::string_view text, size_t pos, char32_t &code)
{
    if (pos + 1 >= text.size() || text[pos] != '\\' || (text[pos + 1] != 'U' && text[pos + 1] != 'u'))
        return 0;
    size_t digits = text[pos + 1] == 'U' ? 8 : 4;
    if (pos + 2 + digits > text.size())
        return 0;
    unsigned value = 0;
    const char *begin = text.data() + pos + 2;
    auto result = std::from_chars(begin, begin + digits, value, 16);
    if (result.ec != std::errc() || result.ptr != begin + digits || value > 0x10FFFF)
        return 0;
    code = value;
    return digits + 2;
}

// The text between a fixed start and end, when the message has both.
std::optional<std::string_view> between(std::string_view message, std::string_view start, std::string_view end)
{
    if (message.size() < start.size() + end.size() || !message.starts_with(start) || !message.ends_with(end))
        return std::nullopt;
    return message.substr(start.size(), message.size() - start.size() - end.size());
}

// The escapes of `stray '\NNN…' in program`, one or more `\NNN`. Read by
// hand, as every message: a regex walks a long message recursively.
std::optional<std::string_view> strayEscapes(std::string_view message)
{
    std::optional<std::string_view> escapes = between(message, "stray '", "' in program");
    if (!escapes || escapes->empty() || escapes->size() % 4 != 0)
        return std::nullopt;
    char byte = 0;
    for (size_t pos = 0; pos < escapes->size(); pos += 4) {
        if (!octalAt(*escapes, pos, byte))
            return std::nullopt;
    }
    return escapes;
}

// The driver's `ld returned N exit status`, said after every linker error.
bool isLinkerSummary(std::string_view message)
{
    std::optional<std::string_view> code = between(message, "ld returned ", " exit status");
    return code && !code->empty() && code->find_first_not_of("0123456789") == std::string_view::npos;
}

// Joins `stray '\NNN'` rows that follow one another on one line, column by
// column: the bytes of one character g++ reported one at a time.
bool joinStray(Diagnostic &previous, const Diagnostic &next)
{
    if (next.line != previous.line || next.line == 0)
        return false;
    std::optional<std::string_view> a = strayEscapes(previous.message);
    std::optional<std::string_view> b = strayEscapes(next.message);
    if (!a || !b || next.column - previous.column != static_cast<int>(a->size() / 4))
        return false;
    previous.message = "stray '" + std::string(*a) + std::string(*b) + "' in program";
    return true;
}

// The same message twice at one place (g++ warns, then fails, on an
// unterminated string): the graver one stays.
bool sameAsBefore(Diagnostic &previous, const Diagnostic &next)
{
    if (previous.line != next.line || previous.column != next.column || previous.message != next.message)
        return false;
    previous.severity = std::min(previous.severity, next.severity);
    return true;
}

Diagnostic row(Severity severity, int line, int column, std::string_view message)
{
    Diagnostic d;
    d.severity = severity;
    d.line = line;
    d.column = column;
    d.message = message;
    return d;
}

} // namespace

// What the lines read so far left behind.
struct DiagnosticParser::Reading {
    std::vector<Diagnostic> rows;
    // The last place in the source g++ named without a message (`required
    // from here`), for a message about a header that follows it.
    int contextLine = 0;
};

DiagnosticParser::DiagnosticParser(std::string sourcePath, SourceText source, CodePage page)
    : sourcePath_(std::move(sourcePath)), source_(std::move(source)), page_(std::move(page)),
      drawnColumns_(sourcePath_ != kStandardInputName)
{
}

std::vector<Diagnostic> DiagnosticParser::parse(std::string_view log) const
{
    Reading reading;
    while (!log.empty() && reading.rows.size() < kMaxRows) {
        size_t end = log.find('\n');
        std::string_view line = log.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        readLine(line, reading);
        log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
    }
    return finish(std::move(reading.rows));
}

void DiagnosticParser::readLine(std::string_view line, Reading &reading) const
{
    if (line.empty() || line.front() == ' ')
        return;                                   // source quotes, carets, fix-it lines
    Located at;
    if (readLocated(line, at)) {
        bool inSource = at.file == sourcePath_ && at.line > 0;
        add(row(at.severity, at.line, std::max(at.column, 1), at.message), inSource, reading);
        return;
    }
    Diagnostic linker;
    if (compilerMissing(line)) {
        add(row(Severity::Error, 0, 0, "g++: not found"), false, reading);
        return;
    }
    if (readLinker(line, linker.message)) {
        add(std::move(linker), false, reading);
        return;
    }
    std::string prefix = sourcePath_ + ":";
    if (line.starts_with(prefix))
        reading.contextLine = leadingNumber(line.substr(prefix.size()));
}

// A note goes to the row before it; a row about another file takes the
// context line, if any.
void DiagnosticParser::add(Diagnostic d, bool inSource, Reading &reading) const
{
    if (!inSource) {
        d.line = d.severity == Severity::Note ? 0 : reading.contextLine;
        d.column = d.line > 0 ? 1 : 0;
    }
    if (d.severity == Severity::Note) {
        if (!reading.rows.empty())
            reading.rows.back().notes.push_back({d.line, d.column, decodeEscapes(d.message)});
        return;
    }
    reading.contextLine = 0;
    reading.rows.push_back(std::move(d));
}

std::vector<Diagnostic> DiagnosticParser::finish(std::vector<Diagnostic> rows) const
{
    std::vector<Diagnostic> out;
    for (Diagnostic &d : rows) {
        if (out.empty() || !joinStray(out.back(), d))
            out.push_back(std::move(d));
    }
    rows = std::move(out);
    out.clear();
    for (Diagnostic &d : rows) {
        d.message = decodeEscapes(d.message);
        if (d.line > 0 && d.column > 0)
            d.column = byteColumn(d.line, d.column);
        for (DiagnosticNote &note : d.notes)
            note.column = note.line > 0 ? byteColumn(note.line, note.column) : 0;
        bool summary = rows.size() > 1 && isLinkerSummary(d.message);
        if (!summary && (out.empty() || !sameAsBefore(out.back(), d)))
            out.push_back(std::move(d));
    }
    return out;
}

int DiagnosticParser::byteColumn(int line, int column) const
{
    return drawnColumns_ ? source_.byteColumn(line, column) : column;
}

// `\U0000ff1a` and runs of `\NNN` (the bytes of one character, UTF-8 or else
// the source's code page) become the characters themselves.
std::string DiagnosticParser::decodeEscapes(std::string_view message) const
{
    std::string out;
    for (size_t pos = 0; pos < message.size();) {
        char32_t code = 0;
        std::string bytes;
        char byte = 0;
        while (octalAt(message, pos, byte)) {
            bytes += byte;
            pos += 4;
        }
        if (!bytes.empty()) {
            std::string text = validUtf8(bytes) ? bytes : page_.toUtf8(bytes);
            bool decoded = text.find("\xEF\xBF\xBD") == std::string::npos;   // no U+FFFD
            out += decoded ? text : std::string(message.substr(pos - 4 * bytes.size(), 4 * bytes.size()));
        } else if (size_t length = unicodeEscapeAt(message, pos, code)) {
            out += utf8::encode(code);
            pos += length;
        } else {
            out += message[pos++];
        }
    }
    return out;
}

} // namespace lanque
