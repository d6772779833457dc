#pragma once

#include <string>
#include <vector>

namespace lanque {

enum class Severity { Error, Warning, Note };

// A note g++ printed after a diagnostic, with the place it names (line 0:
// none or another file), counted as a diagnostic's.
struct DiagnosticNote {
    int line = 0;
    int column = 0;
    std::string message;
};

// One error or warning of a compile, as the editor shows it. Lines and
// columns count from 1 and name the source file; line 0 means the message
// has no place in it (linker, compiler driver, a header). The column is a
// byte column of the source in UTF-8, as the editor holds it, whatever code
// page it was compiled in.
struct Diagnostic {
    Severity severity = Severity::Error;
    int line = 0;
    int column = 0;
    std::string message;                 // the text shown: g++'s in Chinese where its form is known
    std::vector<DiagnosticNote> notes;   // g++'s own words
    std::string english;                 // g++'s own words, escapes decoded to UTF-8
    std::string hint;                    // Chinese advice, UTF-8; empty when none
    bool atRunTime = false;              // the program went wrong when run (运行错误)
    // Rows that follow from this one (uses of a name that clashes with the
    // library, what a missing `}` threw off), folded under it.
    std::vector<DiagnosticNote> cascade;

    bool operator==(const Diagnostic &) const = default;
};

} // namespace lanque
