/*
 * Links the window's marks to the book: keep reads the marked lines through one callback and
 * stores them, and restore looks lines up and hands them to the other.
 */
#include "KeptMarks.h"

#include <cstdio>

namespace lanque {

void KeptMarks::bind(std::function<Lines()> marked, std::function<void(const Lines &)> mark)
{
    marked_ = std::move(marked);
    mark_ = std::move(mark);
}

void KeptMarks::keep(const std::string &key, std::string_view text)
{
    if (marked_)
        write(key, text, marked_());
}

void KeptMarks::restore(const std::string &key, std::string_view text)
{
    // With an empty key the empty list still goes to the window, clearing marks left from the
    // previous text.
    if (mark_)
        mark_(key.empty() ? Lines{} : book_.linesFor(key, text));
}

void KeptMarks::forget(const std::string &key)
{
    write(key, {}, {});
}

void KeptMarks::write(const std::string &key, std::string_view text, const Lines &lines)
{
    std::string error;
    if (!book_.keep(key, text, lines, error))
        std::fprintf(stderr, "lanque: cannot keep the breakpoints of %s: %s\n", key.c_str(), error.c_str());
}

} // namespace lanque
