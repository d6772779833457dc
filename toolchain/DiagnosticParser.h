#pragma once

#include "CodePage.h"
#include "Diagnostic.h"
#include "SourceText.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The name g++ gives a source it read from standard input. It counts the
// columns of such a source in bytes, as it cannot read it again to draw it;
// a file's columns it counts as drawn (see SourceText::byteColumn).
inline constexpr const char *kStandardInputName = "<stdin>";

// Reads what g++ printed, run in the C locale (English messages, ASCII
// quotes, other characters as escapes), into the errors and warnings of one
// source file: `file:line:col: error|warning|fatal error: …` rows, each with
// the `note:` rows after it; linker errors (`undefined reference`, `ld:`,
// `collect2:`) and driver errors without a line. Several `stray '\NNN'`
// rows of one character become one row naming the character, escapes are
// decoded, and g++'s columns become byte columns of the source.
class DiagnosticParser {
public:
    // sourcePath: the path exactly as g++ was given it; source: the bytes it
    // compiled, in `page`.
    DiagnosticParser(std::string sourcePath, SourceText source, CodePage page);

    std::vector<Diagnostic> parse(std::string_view log) const;

    // Rows kept from one compile; the rest of a long log is dropped.
    static constexpr size_t kMaxRows = 500;

private:
    struct Reading;
    void readLine(std::string_view line, Reading &reading) const;
    void add(Diagnostic diagnostic, bool inSource, Reading &reading) const;
    std::vector<Diagnostic> finish(std::vector<Diagnostic> rows) const;
    std::string decodeEscapes(std::string_view message) const;
    // The byte column of a column g++ reported on a line of the source.
    int byteColumn(int line, int column) const;

    std::string sourcePath_;
    SourceText source_;
    CodePage page_;
    bool drawnColumns_ = true;
};

} // namespace lanque
