#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The marked lines of texts (the debugger's breakpoints), kept in one small
// file of the user's data folder under a key: a file's path for the text
// saved there, a recovery file's path for the text kept in it. Each entry is
// tied to the text it was kept with (textStamp): a text changed elsewhere
// gets no lines rather than lines on the wrong code. The newest kMaxEntries
// are kept. Lines count from 1.
// Limitation: two editors keeping lines at the same moment may lose one's
// update; each entry is rewritten whenever its text is saved again.
class MarkBook {
public:
    static constexpr size_t kMaxEntries = 200;
    static constexpr size_t kMaxLines = 1000;     // per entry
    static constexpr size_t kMaxBytes = 1u << 20; // a larger book is taken for corrupt

    // A book in that file; an empty path keeps nothing.
    explicit MarkBook(std::string path = {}) : path_(std::move(path)) {}

    bool enabled() const { return !path_.empty(); }
    // The lines kept for the key with exactly this text; none otherwise.
    std::vector<int> linesFor(const std::string &key, std::string_view text) const;
    // Keeps the lines as the key's, for this text, as the newest entry; no
    // lines forgets the key. A key that cannot be written on one line is
    // not kept. False, with the reason, when the book cannot be written.
    bool keep(const std::string &key, std::string_view text, const std::vector<int> &lines, std::string &error);

private:
    struct Entry {
        std::string stamp;
        std::vector<int> lines;
        std::string key;
    };
    static std::vector<Entry> parse(std::string_view bytes);
    static std::string format(const std::vector<Entry> &entries);
    std::vector<Entry> read() const;

    std::string path_;
};

} // namespace lanque
