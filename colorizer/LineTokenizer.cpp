/*
 * Turns one line into styled tokens. Text is folded and stripped of its line end, cut into spans
 * at separators outside quotes, and each span is styled from its own traits plus the first
 * separator after it. Both passes read traits through the same memory, one byte of flags per token
 * text, so a recurring text seldom reaches the matchers again. Spans are offsets into the folded
 * line and hold only while that string is unchanged.
 */
#include "LineTokenizer.h"

namespace lanque {

namespace {

// The remembered answers are bounded in bytes: a token longer than this is
// asked afresh each time (asking costs about as much as reading it), and the
// memory is dropped whole when the texts kept pass the budget.
constexpr size_t kMaxRememberedLength = 1024;
constexpr size_t kRememberedBudget = 4u << 20;
constexpr size_t kEntryOverhead = 64;

// Removes every CR LF pair, then a lone CR or LF at the end.
void removeLineEnd(std::string &line)
{
    for (size_t pos = line.find("\r\n"); pos != std::string::npos; pos = line.find("\r\n", pos))
        line.erase(pos, 2);
    if (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
}

} // namespace

LineTokenizer::LineTokenizer(const RegexMatcher &separator, const RegexMatcher &comment,
                             const RegexMatcher &string, const RegexMatcher &number,
                             const CodePage &page)
    : separator_(separator), comment_(comment), string_(string), number_(number), page_(page),
      folder_(page)
{
}

void LineTokenizer::forgetAnswers() const
{
    // Zero marks a byte not yet asked, since every real answer carries Known.
    byteTraits_.fill(0);
    tokenTraits_.clear();
    rememberedBytes_ = 0;
}

uint8_t LineTokenizer::askMatchers(std::string_view token) const
{
    std::string converted;
    // The patterns are UTF-8, so a token in another code page is converted first; the string is
    // declared outside the block because token then views it.
    if (!page_.isUtf8()) {
        converted = page_.toUtf8(token);
        token = converted;
    }
    return Known | (comment_.IsMatch(token) ? Comment : 0) | (string_.IsMatch(token) ? String : 0) |
           (separator_.IsMatch(token) ? Separator : 0) | (number_.IsMatch(token) ? Number : 0);
}

// Whole lines are asked directly: they rarely repeat, so remembering them
// would only crowd out the tokens.
bool LineTokenizer::lineIsComment(std::string_view line) const
{
    return page_.isUtf8() ? comment_.IsMatch(line) : comment_.IsMatch(page_.toUtf8(line));
}

uint8_t LineTokenizer::byteTraits(char byte) const
{
    uint8_t &known = byteTraits_[static_cast<unsigned char>(byte)];
    if (!known)
        known = askMatchers(std::string_view(&byte, 1));
    return known;
}

uint8_t LineTokenizer::traits(std::string_view token) const
{
    if (token.size() == 1)
        return byteTraits(token[0]);
    if (auto it = tokenTraits_.find(token); it != tokenTraits_.end())
        return it->second;
    uint8_t answer = askMatchers(token);
    remember(token, answer);
    return answer;
}

void LineTokenizer::remember(std::string_view token, uint8_t answer) const
{
    if (token.size() > kMaxRememberedLength)
        return;
    size_t cost = token.size() + kEntryOverhead;
    // A token of 6 bytes is charged 70, and the check comes before the insert, so the total stays
    // within the budget.
    if (rememberedBytes_ + cost > kRememberedBudget) {
        tokenTraits_.clear();
        rememberedBytes_ = 0;
    }
    tokenTraits_.emplace(token, answer);
    rememberedBytes_ += cost;
}

void LineTokenizer::splitSpans(std::string_view line, std::vector<TokenSpan> &spans) const
{
    spans.clear();
    if (line.empty())
        return;
    // A line the comment matcher accepts stays whole, so code in front of the comment shares its
    // one span and its style.
    if (lineIsComment(line)) {
        spans.push_back({0, static_cast<uint32_t>(line.size())});
        return;
    }
    bool inQuote = false;
    size_t current = 0;                         // start of the token being built
    for (size_t pos = 0; pos < line.size();) {
        // Steps by whole characters, so a multi-byte one is not cut and can itself be tested as a
        // separator.
        size_t n = folder_.nextChar(line, pos) - pos;
        std::string_view ch = line.substr(pos, n);
        if (ch[0] == '"')
            inQuote = !inQuote;
        // The line f("a b") gives f, (, "a b" and ): the space lies inside the quotes and does not
        // cut. A quote left open keeps the rest of the line in one token.
        if (!inQuote && ((n == 1 ? byteTraits(ch[0]) : traits(ch)) & Separator)) {
            if (pos > current)
                spans.push_back({static_cast<uint32_t>(current), static_cast<uint32_t>(pos - current)});
            spans.push_back({static_cast<uint32_t>(pos), static_cast<uint32_t>(n)});
            current = pos + n;
        }
        pos += n;
    }
    if (line.size() > current)
        spans.push_back({static_cast<uint32_t>(current), static_cast<uint32_t>(line.size() - current)});
}

int LineTokenizer::styleOf(uint8_t t, bool callName) const
{
    // The order ranks the classes: a token matching several takes the first, and a digit directly
    // followed by ( is a call name, not a number.
    if (t & Comment)
        return StyleComment;
    if (t & String)
        return StyleString;
    if (t & Separator)
        return StyleSeparator;
    if (callName)
        return StyleCallName;
    return (t & Number) ? StyleNumber : StylePlain;
}

// Walks the tokens from the last: "the first separator after token i" is
// then known when token i is reached.
void LineTokenizer::classifySpans(std::string_view line, const std::vector<TokenSpan> &spans,
                                  std::vector<unsigned char> &styles) const
{
    styles.resize(spans.size());
    bool nextSeparatorIsParen = false;
    for (size_t i = spans.size(); i-- > 0;) {
        std::string_view token = line.substr(spans[i].start, spans[i].length);
        uint8_t t = traits(token);
        // Styled before the flag changes, so a token sees only separators after it: in f(x) the )
        // clears the flag, x is plain, ( sets it and f becomes a call name.
        styles[i] = static_cast<unsigned char>(styleOf(t, nextSeparatorIsParen));
        if (t & Separator)
            nextSeparatorIsParen = token == "(";
    }
}

std::vector<std::string> LineTokenizer::SplitTokens(std::string &line) const
{
    folder_.fold(line);
    removeLineEnd(line);
    std::vector<TokenSpan> spans;
    splitSpans(line, spans);
    std::vector<std::string> tokens;
    tokens.reserve(spans.size());
    for (const TokenSpan &span : spans)
        tokens.emplace_back(line, span.start, span.length);
    return tokens;
}

std::vector<StyledToken> LineTokenizer::ClassifyTokens(const std::vector<std::string> &tokens) const
{
    // Joining the tokens rebuilds a line whose spans are the given tokens, so both routes share
    // one classification.
    std::string line;
    std::vector<TokenSpan> spans;
    for (const std::string &token : tokens) {
        spans.push_back({static_cast<uint32_t>(line.size()), static_cast<uint32_t>(token.size())});
        line += token;
    }
    std::vector<unsigned char> styles;
    classifySpans(line, spans, styles);
    std::vector<StyledToken> styled;
    for (size_t i = 0; i < tokens.size(); ++i)
        styled.push_back({tokens[i], styles[i]});
    return styled;
}

bool LineTokenizer::IsCallName(int index, const std::vector<std::string> &tokens) const
{
    // Counted from 1, index is already the 0-based position of the next token: for f and (, index
    // 1 starts at (. A negative one skips the loop and gives false.
    for (size_t i = index < 0 ? tokens.size() : static_cast<size_t>(index); i < tokens.size(); ++i) {
        if (IsSeparator(tokens[i]))
            return tokens[i] == "(";
    }
    return false;
}

} // namespace lanque
