/*
 * Compiles one pattern with PCRE2 and answers whether it occurs in a text. Create() builds the
 * code, match data, limits and, where possible, JIT code; IsMatch() reuses them for each text, and
 * release() frees them before a new pattern and at destruction.
 */
#include "RegexMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace lanque {

namespace {

constexpr uint32_t kCompileOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY;
constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kDepthLimit = 100'000;
constexpr size_t kJitStackSize = 1 << 20;

// Built on first use and shared by all matchers. ANYCRLF makes '.' stop at a CR as well as at an
// LF.
pcre2_compile_context *newlineAnyCrlf()
{
    static pcre2_compile_context *context = [] {
        pcre2_compile_context *c = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(c, PCRE2_NEWLINE_ANYCRLF);
        return c;
    }();
    return context;
}

} // namespace

RegexMatcher::~RegexMatcher()
{
    release();
}

// Nulling the pointers lets it run again at once, as PCRE2's free functions accept null.
void RegexMatcher::release()
{
    pcre2_match_data_free(matchData_);
    pcre2_match_context_free(context_);
    pcre2_jit_stack_free(jitStack_);
    pcre2_code_free(code_);
    code_ = nullptr;
    matchData_ = nullptr;
    context_ = nullptr;
    jitStack_ = nullptr;
    jit_ = false;
}

bool RegexMatcher::Create(std::string_view pattern, bool matchCase, bool global)
{
    release();
    global_ = global;
    int error = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = kCompileOptions | (matchCase ? 0 : PCRE2_CASELESS);
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                          &error, &offset, newlineAnyCrlf());
    if (!code_)
        return false;
    matchData_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    context_ = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context_, kMatchLimit);
    pcre2_set_depth_limit(context_, kDepthLimit);
    jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
    if (jit_) {
        // The stack starts at 32 KiB and may grow to 1 MiB.
        jitStack_ = pcre2_jit_stack_create(32 * 1024, kJitStackSize, nullptr);
        pcre2_jit_stack_assign(context_, nullptr, jitStack_);
    }
    return true;
}

bool RegexMatcher::IsMatch(std::string_view text) const
{
    if (!code_)
        return false;
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int rc = jit_ ? pcre2_jit_match(code_, subject, text.size(), 0, 0, matchData_, context_)
                  : pcre2_match(code_, subject, text.size(), 0, 0, matchData_, context_);
    // Negative covers no match and engine errors alike, a reached limit included.
    return rc >= 0;
}

} // namespace lanque
