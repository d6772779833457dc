#pragma once

#include "CodePage.h"
#include "PunctuationFolder.h"
#include "RegexMatcher.h"
#include "TokenStyle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lanque {

struct StyledToken {
    std::string text;
    int style;

    bool operator==(const StyledToken &) const = default;
};

// A token as a piece of its line: byte offset and length.
struct TokenSpan {
    uint32_t start;
    uint32_t length;
};

// The colouring's whole notion of C++ syntax: a line is folded, cut into
// tokens and each token classed as comment, string, separator, call name,
// number or plain. Each line is judged alone. The four matchers decide every
// class; their answers are remembered per token text, so the matchers must
// not be recreated without forgetAnswers().
class LineTokenizer {
public:
    LineTokenizer(const RegexMatcher &separator, const RegexMatcher &comment,
                  const RegexMatcher &string, const RegexMatcher &number, const CodePage &page);

    // line: one line in this tokenizer's code page, line end included. It is
    // replaced by its folded form without line end; the tokens are returned.
    std::vector<std::string> SplitTokens(std::string &line) const;
    std::vector<StyledToken> ClassifyTokens(const std::vector<std::string> &tokens) const;
    // index counts from 1: whether the first separator after the token is "(".
    bool IsCallName(int index, const std::vector<std::string> &tokens) const;

    bool IsComment(std::string_view token) const { return traits(token) & Comment; }
    bool IsString(std::string_view token) const { return traits(token) & String; }
    bool IsSeparator(std::string_view token) const { return traits(token) & Separator; }
    bool IsNumber(std::string_view token) const { return traits(token) & Number; }

    // The same split and classification over a line already folded and
    // without line end, as spans and one style per span, reusing the buffers.
    void splitSpans(std::string_view line, std::vector<TokenSpan> &spans) const;
    void classifySpans(std::string_view line, const std::vector<TokenSpan> &spans,
                       std::vector<unsigned char> &styles) const;

    const PunctuationFolder &folder() const { return folder_; }
    void forgetAnswers() const;
    // Bytes taken by the remembered answers (texts plus a fixed cost each).
    size_t rememberedBytes() const { return rememberedBytes_; }

private:
    enum Trait : uint8_t { Comment = 1, String = 2, Separator = 4, Number = 8, Known = 0x80 };

    uint8_t traits(std::string_view token) const;
    uint8_t byteTraits(char byte) const;
    uint8_t askMatchers(std::string_view token) const;
    void remember(std::string_view token, uint8_t answer) const;
    bool lineIsComment(std::string_view line) const;
    int styleOf(uint8_t tokenTraits, bool callName) const;

    const RegexMatcher &separator_;
    const RegexMatcher &comment_;
    const RegexMatcher &string_;
    const RegexMatcher &number_;
    CodePage page_;
    PunctuationFolder folder_;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::array<uint8_t, 256> byteTraits_{};
    mutable std::unordered_map<std::string, uint8_t, Hash, std::equal_to<>> tokenTraits_;
    mutable size_t rememberedBytes_ = 0;
};

} // namespace lanque
