/*
 * Wraps one PCRE2 pattern, compiled once and run through the JIT where that succeeds, and reports
 * matches as byte spans into the searched text. A pattern that fails to compile leaves code_ null,
 * and every search then finds nothing. findAll repeats find, moving the start past each match.
 */
#include "PatternSearch.h"

// Must precede the include: it makes the unsuffixed PCRE2 names mean the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace lanque {

namespace {

constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kDepthLimit = 100'000;
constexpr size_t kJitStackSize = 1 << 20;

struct MatchDataFree {
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

pcre2_compile_context *newlineAnyCrlf()
{
    static pcre2_compile_context *context = [] {
        pcre2_compile_context *c = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(c, PCRE2_NEWLINE_ANYCRLF);
        return c;
    }();
    return context;
}

PatternMatch spansOf(pcre2_match_data *data, int count)
{
    PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(data);
    PatternMatch match;
    for (int i = 0; i < count; ++i) {
        PatternMatch::Span span;
        // An unset group keeps its place as an unmatched span, so indexes still equal group
        // numbers.
        if (offsets[2 * i] != PCRE2_UNSET) {
            span.begin = offsets[2 * i];
            span.length = offsets[2 * i + 1] - offsets[2 * i];
        }
        match.groups.push_back(span);
    }
    return match;
}

} // namespace

std::string_view PatternMatch::group(std::string_view text, size_t n) const
{
    if (n >= groups.size() || !groups[n].matched() || groups[n].begin > text.size())
        return {};
    return text.substr(groups[n].begin, groups[n].length);
}

PatternSearch::PatternSearch(std::string_view pattern, bool multiline)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // With DOLLAR_ENDONLY, $ in a single-line pattern matches only at the very end, not before a
    // final newline.
    uint32_t options = PCRE2_DOLLAR_ENDONLY | (multiline ? PCRE2_MULTILINE : 0);
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset,
                          newlineAnyCrlf());
    if (!code_)
        return;
    context_ = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context_, kMatchLimit);
    pcre2_set_depth_limit(context_, kDepthLimit);
    jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
    if (jit_) {
        jitStack_ = pcre2_jit_stack_create(32 * 1024, kJitStackSize, nullptr);
        // With a null callback the last argument is the stack itself, so it must live as long as
        // matches use the context.
        pcre2_jit_stack_assign(context_, nullptr, jitStack_);
    }
}

PatternSearch::~PatternSearch()
{
    pcre2_match_context_free(context_);
    pcre2_jit_stack_free(jitStack_);
    pcre2_code_free(code_);
}

std::optional<PatternMatch> PatternSearch::find(std::string_view text, size_t from) const
{
    if (!code_ || from > text.size())
        return std::nullopt;
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create_from_pattern(code_, nullptr));
    if (!data)
        return std::nullopt;
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int rc = jit_ ? pcre2_jit_match(code_, subject, text.size(), from, 0, data.get(), context_)
                  : pcre2_match(code_, subject, text.size(), from, 0, data.get(), context_);
    // A negative result covers both no match and an exceeded limit; callers cannot tell them
    // apart.
    if (rc <= 0)
        return std::nullopt;
    // The count comes from the pattern, not from rc, which stops at the last group set: (a)|(b) on
    // "a" gives rc 2 but three spans.
    return spansOf(data.get(), static_cast<int>(pcre2_get_ovector_count(data.get())));
}

std::vector<PatternMatch> PatternSearch::findAll(std::string_view text, size_t from, size_t limit) const
{
    std::vector<PatternMatch> matches;
    for (std::optional<PatternMatch> match; matches.size() < limit && (match = find(text, from));) {
        const PatternMatch::Span &whole = match->groups[0];
        // An empty match moves on one byte, or the search would stay put: a* on "ba" yields empty
        // at 0, "a" at 1 and empty at 2.
        from = whole.begin + (whole.length == 0 ? 1 : whole.length);
        matches.push_back(std::move(*match));
        if (from > text.size())
            break;
    }
    return matches;
}

} // namespace lanque
