/*
 * Converts text between an ANSI code page, UTF-8 and UTF-16, and picks single characters out of
 * multi-byte strings. The AnsiTo functions return strings that hold a terminating zero as their
 * last element, and Utf8ToAnsi stops at the first zero, so one's result can be fed to the other.
 * Bad or unsupported input costs one replacement and must not take the following characters with
 * it.
 */
#include "CaseName.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

using namespace lanque;
using namespace std::string_literals;

namespace {

const CodePage &gbk()
{
    // Built on first use and shared by the tests, which get a reference to the same page.
    static const CodePage page = CodePage::named("GBK");
    return page;
}

TEST(TextHelpers, EmptyTextsRoundTrip)
{
    // The s suffix keeps the zero in the expected string; as a plain literal "\0" would compare as
    // empty.
    EXPECT_EQ(AnsiToUtf8("", gbk()), "\0"s);
    EXPECT_EQ(AnsiToUtf16("", gbk()), u"\0"s);
    EXPECT_EQ(Utf8ToAnsi("\0"s, gbk()), "");
}

TEST(TextHelpers, GbkChineseCharacterConvertsBothWays)
{
    // An unknown name falls back to UTF-8, so this stops the test before the byte comparisons if
    // GBK was not found.
    ASSERT_EQ(gbk().name(), "GBK");
    EXPECT_EQ(AnsiToUtf8("\xD6\xD0", gbk()), "\xE4\xB8\xAD\0"s);
    EXPECT_EQ(AnsiToUtf16("\xD6\xD0", gbk()), u"\u4E2D\0"s);
    EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD\0"s, gbk()), "\xD6\xD0");
}

TEST(TextHelpers, Utf8ToAnsiStopsAtTheFirstZeroByte)
{
    EXPECT_EQ(Utf8ToAnsi("ab\0cd"s, gbk()), "ab");
    EXPECT_EQ(Utf8ToAnsi("abc", gbk()), "abc");
}

struct CharAtCase {
    std::string text;
    // Counts characters, not bytes, from 1; an index outside the text gives an empty string.
    int index;
    std::string expected;
};

class CharAtGbk : public ::testing::TestWithParam<CharAtCase> {};

TEST_P(CharAtGbk, PicksCharactersByLeadByte)
{
    EXPECT_EQ(CharAt(GetParam().text, GetParam().index, gbk()), GetParam().expected);
}

// In the first text the bytes D6 D0 are character 2, so "b" is character 3 although it is the
// fourth byte. The literals are split because "\xD0b" would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(Cases, CharAtGbk, ::testing::Values(
    CharAtCase{"a\xD6\xD0" "b", 1, "a"},
    CharAtCase{"a\xD6\xD0" "b", 2, "\xD6\xD0"},
    CharAtCase{"a\xD6\xD0" "b", 3, "b"},
    CharAtCase{"a\xD6\xD0" "b", 0, ""},
    CharAtCase{"a\xD6\xD0" "b", 4, ""},
    CharAtCase{"a\xD6\xD0" "b", -7, ""},
    CharAtCase{"x\r\n", 2, "\r"},
    CharAtCase{"x\r\n", 3, "\n"},
    CharAtCase{"ab\xD6", 3, "\xD6"}),   // a cut double-byte character at the end
    [](const auto &info) {
        return test::caseName(info.index, info.param.text + " at " + std::to_string(info.param.index));
    });

TEST(TextHelpers, BrokenUtf8SequenceDoesNotSwallowWhatFollows)
{
    const CodePage &utf8 = CodePage::utf8();
    // E4 announces three bytes, but "a" cannot continue it, so E4 counts as a character alone and
    // "a" is the second.
    EXPECT_EQ(CharAt("\xE4" "ab", 1, utf8), "\xE4");
    EXPECT_EQ(CharAt("\xE4" "ab", 2, utf8), "a");
    EXPECT_EQ(CharAt("\xF0\x9F\x98\x80!", 1, utf8), "\xF0\x9F\x98\x80");
    EXPECT_EQ(CharAt("\xF0\x9F\x98\x80!", 2, utf8), "!");
}

TEST(TextHelpers, BadBytesBecomeReplacementsAndTheRestSurvives)
{
    // A GBK lead byte followed by a byte that cannot trail it.
    EXPECT_EQ(AnsiToUtf8("a\xD6" "0b", gbk()), "a\xEF\xBF\xBD" "0b\0"s);
    // A cut double-byte character at the very end.
    EXPECT_EQ(AnsiToUtf8("ab\xD6", gbk()), "ab\xEF\xBF\xBD\0"s);
    // Invalid UTF-8 going to GBK.
    EXPECT_EQ(Utf8ToAnsi("a\xFF" "b", gbk()), "a?b");
    // Invalid UTF-8 going to UTF-8 is repaired, not cut.
    EXPECT_EQ(Utf8ToAnsi("a\xFF" "b", CodePage::utf8()), "a\xEF\xBF\xBD" "b");
}

TEST(TextHelpers, CharactersGbkCannotHoldBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(Utf8ToAnsi("x\xF0\x9F\x98\x80y", gbk()), "x?y");
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80\xE4\xB8\xAD", gbk()), "?\xD6\xD0");
}

TEST(TextHelpers, LargeTextConvertsWhole)
{
    std::string big(100000, 'x');
    big += "\xD6\xD0";
    std::string utf8 = AnsiToUtf8(big, gbk());
    // 100000 letters, three UTF-8 bytes for the Chinese character and the terminating zero.
    EXPECT_EQ(utf8.size(), 100000u + 3 + 1);
    EXPECT_EQ(Utf8ToAnsi(utf8, gbk()), big);
}

// A lone surrogate becomes one replacement and costs nothing after it.
TEST(CodePageTest, LoneSurrogatesLoseNothingAfterThem)
{
    EXPECT_EQ(gbk().fromUtf16(u"\xD800" u"AB"), "?AB");
    // The first D800 is alone; the second pairs with DC00 as U+10000. That makes two question
    // marks, not three.
    EXPECT_EQ(gbk().fromUtf16(u"\xD800\xD800\xDC00" u"A"), "??A");   // U+10000 is not in GBK
    EXPECT_EQ(gbk().fromUtf16(u"A\xDC00" u"B\xD800"), "A?B?");
    EXPECT_EQ(CodePage::utf8().fromUtf16(u"\xD800" u"AB"), "\xEF\xBF\xBD" "AB");
    EXPECT_EQ(CodePage::utf8().fromUtf16(u"\xD800\xD800\xDC00" u"A"), "\xEF\xBF\xBD\xF0\x90\x80\x80" "A");
}

TEST(CodePageTest, UnknownNameFallsBackToUtf8)
{
    EXPECT_TRUE(CodePage::named("NO-SUCH-CHARSET").isUtf8());
    EXPECT_FALSE(gbk().isUtf8());
}

} // namespace
