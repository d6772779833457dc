#include "IniText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lanque {

namespace {

std::string_view trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The lines with their own line ends; the last may have none.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The section a header line opens, or nothing when it is no header.
bool sectionHeader(std::string_view line, std::string_view &name)
{
    std::string_view text = trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.find(']') == std::string_view::npos)
        return false;
    name = trimmed(text.substr(1, text.find(']') - 1));
    return true;
}

bool holdsKey(std::string_view line, std::string_view key)
{
    size_t equals = line.find_first_of("=:");
    return equals != std::string_view::npos && sameName(trimmed(line.substr(0, equals)), key);
}

} // namespace

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value)
{
    std::string newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string entry = std::string(key) + "=" + std::string(value) + newline;
    std::vector<std::string_view> lines = splitLines(text);
    std::string out;
    bool inSection = false, done = false;
    size_t sectionEnd = std::string::npos;   // where a missing key goes
    for (std::string_view line : lines) {
        std::string_view name;
        if (sectionHeader(line, name))
            inSection = sameName(name, section);
        else if (inSection && holdsKey(line, key)) {
            out += done ? "" : entry;
            done = true;
            continue;
        }
        out += line;
        if (inSection && !trimmed(line).empty())
            sectionEnd = out.size();
    }
    if (done)
        return out;
    if (sectionEnd == std::string::npos) {
        if (!out.empty() && out.back() != '\n')
            out += newline;
        return out + "[" + std::string(section) + "]" + newline + entry;
    }
    std::string before = out.substr(0, sectionEnd);
    if (before.back() != '\n')
        before += newline;
    return before + entry + out.substr(sectionEnd);
}

} // namespace lanque
