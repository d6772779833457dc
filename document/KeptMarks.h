#pragma once

#include "MarkBook.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The edit box's marked lines (its breakpoints) kept with its text: the
// file flow keeps them as a file is saved and puts them back as one is
// opened; the recovery does the same with the text it keeps. The window
// binds the marks it draws; with no book or nothing bound, nothing is kept
// and nothing is marked. Failures to write the book are reported on stderr
// only: the lines are a convenience, the text is what must not be lost.
class KeptMarks {
public:
    using Lines = std::vector<int>;

    void setBook(std::string path) { book_ = MarkBook(std::move(path)); }
    // `marked` reads the marked lines, `mark` replaces them.
    void bind(std::function<Lines()> marked, std::function<void(const Lines &)> mark);
    // Keeps the marked lines under the key, for this text.
    void keep(const std::string &key, std::string_view text);
    // Marks the lines kept under the key for exactly this text, and no others.
    void restore(const std::string &key, std::string_view text);
    void forget(const std::string &key);

private:
    void write(const std::string &key, std::string_view text, const Lines &lines);

    MarkBook book_;
    std::function<Lines()> marked_;
    std::function<void(const Lines &)> mark_;
};

} // namespace lanque
