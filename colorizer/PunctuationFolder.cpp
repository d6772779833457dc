#include "PunctuationFolder.h"

namespace lanque {

namespace {

const std::pair<const char *, char> kFullWidth[] = {
    {"“", '"'}, {"”", '"'}, {"，", ','}, {"；", ';'}, {"（", '('}, {"）", ')'},
};

} // namespace

PunctuationFolder::PunctuationFolder(const CodePage &page) : page_(page)
{
    for (const auto &[utf8, ascii] : kFullWidth)
        table_.emplace_back(page.fromUtf8(utf8), ascii);
}

std::pair<size_t, char> PunctuationFolder::match(std::string_view text, size_t pos) const
{
    for (const auto &[form, ascii] : table_) {
        if (text.compare(pos, form.size(), form) == 0)
            return {form.size(), ascii};
    }
    return {0, 0};
}

bool PunctuationFolder::needsFolding(std::string_view text) const
{
    for (size_t pos = 0; pos < text.size(); pos += page_.charLength(text, pos)) {
        auto lead = static_cast<unsigned char>(text[pos]);
        if (lead >= 0x80 && match(text, pos).first)
            return true;
    }
    return false;
}

bool PunctuationFolder::fold(std::string &text) const
{
    if (!needsFolding(text))
        return false;
    std::string folded;
    folded.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        auto [length, ascii] = match(text, pos);
        if (length) {
            folded += ascii;
            pos += length;
        } else {
            size_t n = page_.charLength(text, pos);
            folded.append(text, pos, n);
            pos += n;
        }
    }
    text.swap(folded);
    return true;
}

} // namespace lanque
