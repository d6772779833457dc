#pragma once

#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace lanque {

// One compiled pattern, asked only whether it occurs in a text. Patterns and
// texts are UTF-8. The dialect is ECMAScript-like: found anywhere unless
// anchored, \s and \d ASCII only, '.' matches neither CR nor LF, '$' only at
// the very end. Invalid UTF-8 in a text never matches a character and never
// fails the call. A match that runs into the engine's limits counts as none.
class RegexMatcher {
public:
    RegexMatcher() = default;
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher &) = delete;
    RegexMatcher &operator=(const RegexMatcher &) = delete;

    // (Re)compiles the pattern, case-insensitive unless matchCase; global is
    // kept for callers that ask for it but does not change IsMatch. False
    // when the pattern does not compile; the matcher then matches nothing.
    bool Create(std::string_view pattern, bool matchCase = false, bool global = true);
    bool IsMatch(std::string_view text) const;

    bool global() const { return global_; }

private:
    void release();

    pcre2_real_code_8 *code_ = nullptr;
    pcre2_real_match_data_8 *matchData_ = nullptr;
    pcre2_real_match_context_8 *context_ = nullptr;
    pcre2_real_jit_stack_8 *jitStack_ = nullptr;
    bool jit_ = false;
    bool global_ = true;
};

} // namespace lanque
