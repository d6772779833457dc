#pragma once

#include <optional>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace lanque {

// Where one match and its groups lie in the searched text: byte offsets and
// lengths; a group that took no part is {npos, 0}.
struct PatternMatch {
    struct Span {
        size_t begin = std::string_view::npos;
        size_t length = 0;
        bool matched() const { return begin != std::string_view::npos; }
    };
    std::vector<Span> groups;   // [0] is the whole match

    size_t position() const { return groups[0].begin; }
    // Group n's text in the searched text; empty when it took no part.
    std::string_view group(std::string_view text, size_t n) const;
};

// One compiled pattern that finds matches with their groups in text from
// outside (reports, debugger output), on the one engine the colouring uses.
// Patterns are byte-wise (no UTF mode: a text that is not UTF-8 is searched
// all the same); '$' and '^' work at every line with multiline. The engine
// keeps no state on the machine stack per character, and a search that runs
// into its match limit counts as no match, so no text can crash or stall it.
class PatternSearch {
public:
    explicit PatternSearch(std::string_view pattern, bool multiline = false);
    ~PatternSearch();
    PatternSearch(const PatternSearch &) = delete;
    PatternSearch &operator=(const PatternSearch &) = delete;

    // False when the pattern did not compile (it then finds nothing).
    bool valid() const { return code_ != nullptr; }
    // The first match at or after `from`.
    std::optional<PatternMatch> find(std::string_view text, size_t from = 0) const;
    // Every match, left to right, not overlapping; at most `limit`.
    std::vector<PatternMatch> findAll(std::string_view text, size_t from = 0, size_t limit = 10000) const;

private:
    pcre2_real_code_8 *code_ = nullptr;
    pcre2_real_match_context_8 *context_ = nullptr;
    pcre2_real_jit_stack_8 *jitStack_ = nullptr;
    bool jit_ = false;
};

} // namespace lanque
