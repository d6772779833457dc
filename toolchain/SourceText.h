#pragma once

#include "CodePage.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// A line and column in a source file, both counted from 1.
struct SourcePlace {
    int line = 0;
    int column = 0;
    bool operator==(const SourcePlace &) const = default;
};

// The source file as g++ read it, for turning the places in its messages
// into byte columns. Lines end in LF or CR LF.
class SourceText {
public:
    SourceText() = default;
    explicit SourceText(std::string bytes);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The line without its line end; empty outside the text.
    std::string_view line(int number) const;
    // g++ counts columns as drawn: a tab runs to the next multiple of 8, a
    // wide character takes 2, any other character or undecodable byte 1.
    // Gives the byte column where the drawn column starts; a column past
    // the line's end keeps its distance from it (at most INT_MAX).
    int byteColumn(int line, int displayColumn) const;
    // The byte column of the same place once the line, read in `page`, is
    // in UTF-8 as the editor holds it: a Chinese character of a GBK source
    // takes 2 bytes here and 3 there. A column inside a character moves to
    // the character's start; a column past the line's end keeps its
    // distance from it.
    int utf8Column(int line, int byteColumn, const CodePage &page) const;
    // Just after the last byte of code before the place, on its line or an
    // earlier one: where a statement that g++ found unfinished ends. Blanks
    // and comments are passed over, so the place comes before a trailing
    // `//` comment. The place itself when no code comes before it.
    // Limitation: a string or `//` comment continued with a backslash at
    // the line end, and raw strings, are read as if they ended there; a
    // line longer than 64 KiB is all code.
    SourcePlace afterPreviousCode(SourcePlace place) const;

private:
    std::string bytes_;
    std::vector<std::string_view> lines_;
    std::vector<bool> startsInComment_;   // a line that begins inside a `/* */` comment
};

} // namespace lanque
