// One line through the tokenizer: the first byte picks the code page, the
// rest up to its first line end (CR, LF or CR LF) is the line. The tokens give the folded line back, the span form
// agrees with the token form, and folding keeps the character count.

#include "CodeColorizer.h"
#include "FuzzSupport.h"
#include "SciStandIn.h"

#include <cstdint>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

void checkFolding(const LineTokenizer &tokenizer, std::string_view line, const CodePage &page)
{
    std::string folded(line);
    bool changed = tokenizer.folder().fold(folded);
    expect(changed == tokenizer.folder().needsFolding(line), "needsFolding tells whether fold changes");
    expect(changed == (folded != line), "fold says whether it changed the text");
    expect(countCharacters(folded, page) == countCharacters(line, page), "folding keeps the character count");
}

void checkTokens(const LineTokenizer &tokenizer, std::string &line)
{
    std::vector<std::string> tokens = tokenizer.SplitTokens(line);
    std::string joined;
    for (const std::string &token : tokens) {
        expect(!token.empty(), "no token is empty");
        joined += token;
    }
    expect(joined == line, "the tokens give the folded line");
    expect(line.find("\r\n") == std::string::npos, "no CR LF is left");
    expect(line.empty() || (line.back() != '\n' && line.back() != '\r'), "the line end is gone");
    std::vector<StyledToken> styled = tokenizer.ClassifyTokens(tokens);
    expect(styled.size() == tokens.size(), "one style per token");
    std::vector<TokenSpan> spans;
    std::vector<unsigned char> styles;
    tokenizer.splitSpans(line, spans);
    tokenizer.classifySpans(line, spans, styles);
    expect(spans.size() == tokens.size() && styles.size() == tokens.size(), "spans and tokens agree in number");
    for (size_t i = 0; i < tokens.size(); ++i) {
        expect(line.compare(spans[i].start, spans[i].length, tokens[i]) == 0, "spans and tokens agree");
        expect(styled[i].text == tokens[i] && styled[i].style == styles[i], "both forms class alike");
        expect(styles[i] >= StyleString && styles[i] <= StyleNumber, "each token has a token style");
    }
}

// The input up to and with its first line end, as the editor hands out a line.
std::string firstLine(std::string_view bytes)
{
    size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return std::string(bytes);
    bool crLf = bytes.compare(end, 2, "\r\n") == 0;
    return std::string(bytes.substr(0, end + (crLf ? 2 : 1)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const CodePage &page = pickCodePage(data[0] % 2);   // UTF-8 or GBK
    std::string line = firstLine(std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1));
    SciStandIn editor;
    CodeColorizer colorizer(page);
    colorizer.Init(editor.link());
    checkFolding(colorizer.tokenizer(), line, page);
    checkTokens(colorizer.tokenizer(), line);
    return 0;
}
