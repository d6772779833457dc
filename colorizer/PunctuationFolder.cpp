#include "PunctuationFolder.h"

#include <cstdint>
#include <cstring>

namespace lanque {

namespace {

// Every form starts with a byte above ASCII, in UTF-8 and in GBK alike.
const std::pair<const char *, char> kFullWidth[] = {
    {"“", '"'}, {"”", '"'}, {"，", ','}, {"；", ';'}, {"（", '('}, {"）", ')'},
};

// The first byte from pos on that is not ASCII, else the text's end. ASCII
// bytes are whole characters in every code page used, so from a character's
// start the byte found starts a character too; code is mostly ASCII, which
// is skipped eight bytes at a time.
size_t firstNonAscii(std::string_view text, size_t pos)
{
    for (uint64_t word = 0; pos + sizeof word <= text.size(); pos += sizeof word) {
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

} // namespace

PunctuationFolder::PunctuationFolder(const CodePage &page) : page_(page)
{
    for (const auto &[utf8, ascii] : kFullWidth) {
        table_.emplace_back(page.fromUtf8(utf8), ascii);
        if (!table_.back().first.empty())
            leads_[static_cast<unsigned char>(table_.back().first[0])] = true;
    }
}

PunctuationFolder::Mark PunctuationFolder::match(std::string_view text, size_t pos) const
{
    if (leads_[static_cast<unsigned char>(text[pos])]) {
        for (const auto &[form, ascii] : table_) {
            if (text.compare(pos, form.size(), form) == 0)
                return {pos, form.size(), ascii};
        }
    }
    return {pos, 0, 0};
}

std::vector<PunctuationFolder::Mark> PunctuationFolder::find(std::string_view text) const
{
    std::vector<Mark> marks;
    for (size_t pos = firstNonAscii(text, 0); pos < text.size(); pos = firstNonAscii(text, nextChar(text, pos))) {
        if (Mark mark = match(text, pos); mark.length)
            marks.push_back(mark);
    }
    return marks;
}

bool PunctuationFolder::needsFolding(std::string_view text) const
{
    for (size_t pos = firstNonAscii(text, 0); pos < text.size(); pos = firstNonAscii(text, nextChar(text, pos))) {
        if (leads_[static_cast<unsigned char>(text[pos])] && match(text, pos).length)
            return true;
    }
    return false;
}

// Replaces the marks from the last, so earlier positions stay valid.
bool PunctuationFolder::fold(std::string &text) const
{
    std::vector<Mark> marks = find(text);
    for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        text.replace(it->position, it->length, 1, it->ascii);
    return !marks.empty();
}

} // namespace lanque
