#include "CaseName.h"
#include "ColorPatterns.h"
#include "LineTokenizer.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

// A tokenizer over the colouriser's own four patterns, in one code page.
class Tokenizer {
public:
    explicit Tokenizer(const CodePage &page)
    {
        separator_.Create(patterns::kSeparator);
        comment_.Create(patterns::kComment);
        string_.Create(patterns::kString);
        number_.Create(patterns::kNumber);
        tokenizer_ = std::make_unique<LineTokenizer>(separator_, comment_, string_, number_, page);
    }
    const LineTokenizer *operator->() const { return tokenizer_.get(); }

    // "token|style token|style ..." for one line.
    std::string describe(std::string line) const
    {
        std::string out;
        for (const StyledToken &t : tokenizer_->ClassifyTokens(tokenizer_->SplitTokens(line)))
            out += (out.empty() ? "" : " ") + t.text + "|" + std::to_string(t.style);
        return out;
    }

private:
    RegexMatcher separator_, comment_, string_, number_;
    std::unique_ptr<LineTokenizer> tokenizer_;
};

struct LineCase {
    std::string line;       // UTF-8, converted for other code pages
    std::string expected;   // tokens with styles, UTF-8
};

class ClassifyLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ClassifyLine, Utf8)
{
    EXPECT_EQ(Tokenizer(CodePage::utf8()).describe(GetParam().line), GetParam().expected);
}

TEST_P(ClassifyLine, Gbk)
{
    CodePage gbk = CodePage::named("GBK");
    EXPECT_EQ(gbk.toUtf8(Tokenizer(gbk).describe(gbk.fromUtf8(GetParam().line))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassifyLine, ::testing::Values(
    LineCase{"", ""},
    LineCase{"\r\n", ""},
    LineCase{"printf(\"a, b\");\r\n", "printf|5 (|7 \"a, b\"|3 )|7 ;|6"},
    LineCase{"int x = 1; // note", "int x = 1; // note|4"},
    LineCase{"s = \"http://x\";", "s = \"http://x\";|4"},
    LineCase{"a */", "a */|4"},
    LineCase{"/* open", "/|7 *|7  |7 open|6"},
    LineCase{"s = \"ab c", "s|6  |7 =|7  |7 \"ab c|7"},
    LineCase{"s=\"abc", "s|6 =|7 \"abc|6"},
    LineCase{"if（a，b）", "if|5 (|7 a|6 ,|7 b|6 )|7"},
    LineCase{"x=“中文”；", "x|6 =|7 \"中文\";|3"},
    LineCase{"f (x)", "f|6  |7 (|7 x|6 )|7"},
    LineCase{"-5", "-|7 5|8"},
    LineCase{"1.25", "1.25|6"},
    LineCase{"1.(", "1.|5 (|7"},
    LineCase{"12.5+.5", "12.5|8 +|7 .5|8"},
    LineCase{"std::cout<<0;", "std::cout|6 <|7 <|7 0;|6"},
    LineCase{"a≠b", "a|6 ≠|7 b|6"},
    LineCase{"foo(bar(1))", "foo|5 (|7 bar|5 (|7 1|8 )|7 )|7"},
    LineCase{"cout << \"你好，世界\";\r\n", "cout|6  |7 <|7 <|7  |7 \"你好,世界\";|3"},
    // In GBK the last byte of 埃 and the first of 珸 read as a "，" (A3 AC).
    LineCase{"x=埃珸;", "x|6 =|7 埃珸;|6"}),
    [](const auto &info) { return test::caseName(info.index, info.param.line); });

TEST(LineTokenizer, SplitReplacesTheLineByItsFoldedFormWithoutLineEnd)
{
    Tokenizer t(CodePage::utf8());
    std::string line = "if（a，b）\r\n";
    auto tokens = t->SplitTokens(line);
    EXPECT_EQ(line, "if(a,b)");
    EXPECT_EQ(tokens, (std::vector<std::string>{"if", "(", "a", ",", "b", ")"}));
    std::string lone = "x\n";
    t->SplitTokens(lone);
    EXPECT_EQ(lone, "x");
}

TEST(LineTokenizer, CallNameLooksAtTheFirstSeparatorAfterTheToken)
{
    Tokenizer t(CodePage::utf8());
    std::vector<std::string> tokens{"f", "(", "x", ")", "g"};
    EXPECT_TRUE(t->IsCallName(1, tokens));
    EXPECT_FALSE(t->IsCallName(3, tokens));   // after "x" comes ")"
    EXPECT_FALSE(t->IsCallName(5, tokens));   // nothing after the last token
    EXPECT_FALSE(t->IsCallName(9, tokens));
    EXPECT_FALSE(t->IsCallName(1, {"f", "g;"}));
}

// Characters the code page cannot hold never reach it: editor lines are
// tokenized as UTF-8, and the tokens keep every byte.
TEST(LineTokenizer, EmojiKeepsItsBytes)
{
    Tokenizer t(CodePage::utf8());
    EXPECT_EQ(t.describe("f(\"😀\");😀"), "f|5 (|7 \"😀\"|3 )|7 ;😀|6");
    EXPECT_EQ(t.describe("😀 x"), "😀|6  |7 x|6");
}

// Typing into a long word or string changes its text at every key; the
// answers remembered for such tokens must not add up without bound.
TEST(LineTokenizer, RememberedAnswersStayBoundedInBytes)
{
    Tokenizer t(CodePage::utf8());
    std::string word(1 << 20, 'a');
    for (int key = 0; key < 50; ++key) {
        word[word.size() / 2 + key] = 'b';
        EXPECT_EQ(t.describe(word + "()").substr(word.size()), "|5 (|7 )|7");
    }
    for (int i = 0; i < 200000; ++i)
        t.describe("v" + std::to_string(i) + "(");
    EXPECT_LE(t->rememberedBytes(), 8u << 20);
}

TEST(LineTokenizer, BinaryJunkIsSplitWithoutLosingBytes)
{
    Tokenizer t(CodePage::utf8());
    std::string junk("a\xFF\xFE(\x80 \xE4z", 9);
    std::string line = junk;
    auto tokens = t->SplitTokens(line);
    std::string joined;
    for (const auto &token : tokens)
        joined += token;
    EXPECT_EQ(joined, junk);
    EXPECT_EQ(t->ClassifyTokens(tokens).size(), tokens.size());
}

} // namespace
