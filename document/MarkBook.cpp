/*
 * Stores marked lines in a text file with the newest entry first. Both linesFor and keep read the
 * whole book afresh, so no entries are held in memory between calls. A lookup needs the key and
 * the text's stamp to match, while keep drops the key's old entry whatever its stamp, puts the new
 * one in front and rewrites the file.
 */
#include "MarkBook.h"

#include "FileRead.h"
#include "Files.h"
#include "TextStamp.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace lanque {

namespace {

// "3,10,12" into lines; nothing when any part is not a line number.
std::vector<int> parseLines(std::string_view text)
{
    std::vector<int> lines;
    std::istringstream in{std::string(text)};
    std::string part;
    while (std::getline(in, part, ',')) {
        int line = 0;
        auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), line);
        // The end check refuses a part with trailing characters: "3,10x" gives no lines at all,
        // not just 3.
        if (failure != std::errc() || end != part.data() + part.size() || line < 1)
            return {};
        lines.push_back(line);
    }
    return lines;
}

std::string joinLines(const std::vector<int> &lines)
{
    std::string text;
    for (int line : lines)
        text += (text.empty() ? "" : ",") + std::to_string(line);
    return text;
}

} // namespace

// One entry a line: "SIZE HASH LINES KEY"; lines that do not read so are
// dropped, and so are entries past the newest kMaxEntries (the book keeps
// at most one more than that between reads).
std::vector<MarkBook::Entry> MarkBook::parse(std::string_view bytes)
{
    std::vector<Entry> entries;
    std::istringstream in{std::string(bytes)};
    std::string row;
    while (std::getline(in, row) && entries.size() < kMaxEntries) {
        size_t first = row.find(' '), second = row.find(' ', first + 1), third = row.find(' ', second + 1);
        if (third == std::string::npos)
            continue;
        Entry entry{row.substr(0, second), parseLines(std::string_view(row).substr(second + 1, third - second - 1)),
                    row.substr(third + 1)};
        if (!entry.lines.empty() && !entry.key.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string MarkBook::format(const std::vector<Entry> &entries)
{
    std::string bytes;
    for (const Entry &entry : entries)
        bytes += entry.stamp + " " + joinLines(entry.lines) + " " + entry.key + "\n";
    return bytes;
}

std::vector<MarkBook::Entry> MarkBook::read() const
{
    // A disabled book and one that fails to read both count as having no entries.
    FileRead file = enabled() ? readRegularFile(path_, kMaxBytes) : FileRead{};
    return file.ok() ? parse(file.bytes) : std::vector<Entry>{};
}

std::vector<int> MarkBook::linesFor(const std::string &key, std::string_view text) const
{
    std::vector<Entry> entries = read();
    auto found = std::find_if(entries.begin(), entries.end(), [&key](const Entry &e) { return e.key == key; });
    return found != entries.end() && found->stamp == textStamp(text) ? found->lines : std::vector<int>{};
}

bool MarkBook::keep(const std::string &key, std::string_view text, const std::vector<int> &lines, std::string &error)
{
    // A line break in the key would split its entry into two rows. Such keys are skipped without
    // counting as a failure.
    if (!enabled() || key.empty() || key.find_first_of("\r\n") != std::string::npos)
        return true;
    std::vector<Entry> entries = read();
    auto old = std::remove_if(entries.begin(), entries.end(), [&key](const Entry &e) { return e.key == key; });
    // Must be worked out before the erase, which invalidates the iterator.
    bool forgot = old != entries.end();
    entries.erase(old, entries.end());
    // Beyond kMaxLines, only the first lines in the given order are kept.
    std::vector<int> kept(lines.begin(), lines.begin() + std::min(lines.size(), kMaxLines));
    if (kept.empty() && !forgot)
        return true;   // nothing was kept, nothing to keep: the book is left alone
    if (!kept.empty())
        entries.insert(entries.begin(), Entry{textStamp(text), std::move(kept), key});
    return writeFileAtomically(path_, format(entries), error);
}

} // namespace lanque
