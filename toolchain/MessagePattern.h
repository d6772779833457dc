#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace lanque {

// One compiled PCRE2 pattern (UTF-8, JIT where available) searched in a
// compiler or run-time message, giving its groups. The engine does not
// recurse per character and is held to a match limit, so a long or hostile
// subject costs bounded time and stack: a search that runs into a limit
// counts as no match. Safe to share between threads.
class MessagePattern {
public:
    // A pattern that does not compile matches nothing.
    explicit MessagePattern(std::string_view pattern);
    ~MessagePattern();
    MessagePattern(const MessagePattern &) = delete;
    MessagePattern &operator=(const MessagePattern &) = delete;
    MessagePattern(MessagePattern &&other) noexcept;

    bool valid() const { return code_ != nullptr; }
    // The whole match and each group (empty when a group took no part),
    // for the first match in the subject; nothing when there is none.
    std::optional<std::vector<std::string>> search(std::string_view subject) const;

private:
    pcre2_real_code_8 *code_ = nullptr;
    bool jit_ = false;
};

} // namespace lanque
