#include "MessageForms.h"

#include "MessagePattern.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace lanque {

namespace {

const std::vector<MessagePattern> &compiledForms()
{
    static const std::vector<MessagePattern> compiled = [] {
        std::vector<MessagePattern> out;
        for (const MessageForm &form : messageForms())
            out.emplace_back("^(?:" + std::string(form.pattern) + ")$");
        return out;
    }();
    return compiled;
}

// Takes a trailing suffix that starts with `start` and ends the message off
// it; gives what was taken.
std::string takeSuffix(std::string_view &message, std::string_view start, std::string_view end)
{
    size_t at = message.rfind(start);
    if (at == std::string_view::npos || !message.ends_with(end))
        return {};
    std::string suffix(message.substr(at));
    message = message.substr(0, at);
    return suffix;
}

std::string fillGroups(std::string text, const std::vector<std::string> &groups)
{
    for (size_t i = std::min<size_t>(groups.size(), 10) - 1; i >= 1; --i) {
        std::string name = "$" + std::to_string(i);
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + groups[i].size()))
            text.replace(at, name.size(), groups[i]);
    }
    return text;
}

std::optional<std::string> rendered(std::string_view message)
{
    std::span<const MessageForm> forms = messageForms();
    for (size_t i = 0; i < forms.size(); ++i) {
        if (std::optional<std::vector<std::string>> groups = compiledForms()[i].search(message))
            return fillGroups(forms[i].chinese, *groups);
    }
    return std::nullopt;
}

// Past this length a message (a template error) is not matched: it keeps
// g++'s words.
constexpr size_t kLongestMessage = 4000;

// The message without g++'s ` {aka 'T'}` spellings of types: the type as
// written says enough to a beginner.
std::string withoutAka(std::string_view message)
{
    std::string out;
    for (size_t at; (at = message.find(" {aka '")) != std::string_view::npos;) {
        size_t end = message.find("'}", at + 7);
        if (end == std::string_view::npos)
            break;
        out += message.substr(0, at);
        message = message.substr(end + 2);
    }
    return out + std::string(message);
}

} // namespace

std::string chineseMessage(std::string_view english)
{
    if (english.size() > kLongestMessage)
        return std::string(english);
    std::string plain = withoutAka(english);
    std::string_view message = plain;
    std::string flag = takeSuffix(message, " [-", "]");
    std::string question = takeSuffix(message, "; did you mean '", "'?");
    std::optional<std::string> chinese = rendered(message);
    if (!chinese)
        return std::string(english);
    if (!question.empty())
        *chinese += "；是不是想写 " + question.substr(16, question.size() - 18) + "？";
    return flag.empty() ? *chinese : *chinese + flag;
}

} // namespace lanque
