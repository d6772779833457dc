/*
 * Compiles a pattern once and keeps it for many searches. Each search makes its own match data and
 * shares only the compiled code and the limits, which it does not change.
 */
#include "MessagePattern.h"

// Must stand before the include: it makes the plain pcre2_ names mean the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace lanque {

namespace {

// Invalid UTF-8 in a subject does not fail the search; it just cannot be part of a match.
constexpr uint32_t kCompileOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;

// One context for every search: read-only once made.
pcre2_match_context *limits()
{
    static pcre2_match_context *context = [] {
        pcre2_match_context *c = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(c, kMatchLimit);
        pcre2_set_depth_limit(c, kDepthLimit);
        return c;
    }();
    return context;
}

} // namespace

MessagePattern::MessagePattern(std::string_view pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), kCompileOptions, &error,
                          &offset, nullptr);
    // Without JIT the pattern still works, through pcre2_match.
    jit_ = code_ && pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
}

MessagePattern::~MessagePattern()
{
    pcre2_code_free(code_);
}

MessagePattern::MessagePattern(MessagePattern &&other) noexcept : code_(other.code_), jit_(other.jit_)
{
    // Otherwise both destructors would free the same code; the moved-from pattern now matches
    // nothing.
    other.code_ = nullptr;
}

std::optional<std::vector<std::string>> MessagePattern::search(std::string_view subject) const
{
    if (!code_)
        return std::nullopt;
    std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data *)> data(
        pcre2_match_data_create_from_pattern(code_, nullptr), pcre2_match_data_free);
    auto text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    int rc = jit_ ? pcre2_jit_match(code_, text, subject.size(), 0, 0, data.get(), limits())
                  : pcre2_match(code_, text, subject.size(), 0, 0, data.get(), limits());
    // Negative covers both no match and errors, such as a limit reached.
    if (rc <= 0)
        return std::nullopt;
    uint32_t count = pcre2_get_ovector_count(data.get());
    PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(data.get());
    std::vector<std::string> groups;
    for (uint32_t i = 0; i < count; ++i) {
        // rc is the highest group set plus one. With three groups and only the first set, count is
        // 4 and rc is 2, so entries 2 and 3 are empty strings and callers can still index every
        // group.
        bool set = ovector[2 * i] != PCRE2_UNSET && i < static_cast<uint32_t>(rc);
        groups.emplace_back(set ? subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]) : "");
    }
    return groups;
}

} // namespace lanque
