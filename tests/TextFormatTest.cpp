/*
 * Decodes file bytes to UTF-8 text plus a format (encoding, byte order mark, line end), then
 * encodes with that format and expects the same bytes back. Valid UTF-8 is taken as such and other
 * bytes as the ANSI code page. Line ends stay in the text as they were; the format just records
 * the prevailing one. Input or characters that cannot survive the round trip must fail rather than
 * be replaced.
 */
#include "CaseName.h"
#include "TextDecoder.h"
#include "TextEncoder.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

// 你好 in GBK (GB18030 holds GBK's bytes unchanged).
const std::string kGbkHello = "\xC4\xE3\xBA\xC3";

struct DecodeCase {
    const char *name;
    std::string bytes;
    std::string text;          // UTF-8
    bool utf8;
    bool bom;
    LineEnd lineEnd;
};

class DecodeText : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, TakesUtf8ElseTheAnsiCodePageAndKeepsLineEnds)
{
    const DecodeCase &c = GetParam();
    DecodedText decoded = decodeText(c.bytes, LineEnd::CrLf);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.format.isUtf8(), c.utf8) << decoded.format.encoding;
    EXPECT_EQ(decoded.format.bom, c.bom);
    EXPECT_EQ(decoded.format.lineEnd, c.lineEnd);
}

// The mixed case has two LF, one CRLF and one CR, so LF is recorded. With one CRLF and one LF,
// CRLF wins. CrLf is also the fallback passed in, which the last two cases rely on.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeText, ::testing::Values(
    DecodeCase{"utf8 lf", "int a;\n// 你好\n", "int a;\n// 你好\n", true, false, LineEnd::Lf},
    DecodeCase{"utf8 bom crlf", "\xEF\xBB\xBFx\r\ny\r\n", "x\r\ny\r\n", true, true, LineEnd::CrLf},
    DecodeCase{"gbk crlf", "// " + kGbkHello + "\r\nint a;\r\n", "// 你好\r\nint a;\r\n", false, false, LineEnd::CrLf},
    DecodeCase{"mixed, lf wins", "a\nb\nc\r\nd\r", "a\nb\nc\r\nd\r", true, false, LineEnd::Lf},
    DecodeCase{"old mac cr", "a\rb\r", "a\rb\r", true, false, LineEnd::Cr},
    DecodeCase{"tie goes to crlf", "a\r\nb\n", "a\r\nb\n", true, false, LineEnd::CrLf},
    DecodeCase{"no line end: fallback", "int a;", "int a;", true, false, LineEnd::CrLf},
    DecodeCase{"empty", "", "", true, false, LineEnd::CrLf}),
    [](const auto &info) { return test::caseName(info.index, info.param.name); });

TEST(DecodeText, NoLineEndGivesTheFallback)
{
    EXPECT_EQ(decodeText("x", LineEnd::Lf).format.lineEnd, LineEnd::Lf);
    EXPECT_EQ(decodeText("x", LineEnd::Cr).format.lineEnd, LineEnd::Cr);
}

// Bytes that would not come back the same on saving are refused, not
// opened with replacement characters.
TEST(DecodeText, RefusesWhatIsNoText)
{
    // The explicit length 8 keeps the zero byte and the "b" after it; a plain literal would end at
    // the zero and decode as good text.
    EXPECT_FALSE(decodeText(std::string("int a;\0b", 8), LineEnd::Lf).ok);          // NUL
    EXPECT_FALSE(decodeText("\xFF\xFF\xFF\xFF", LineEnd::Lf).ok);                    // neither
    EXPECT_FALSE(decodeText(std::string("\x7F" "ELF\x02\x01\x01\x00", 8), LineEnd::Lf).ok);   // a program
}

TEST(EncodeText, GivesBackTheBytesOfEveryDecodedFile)
{
    // The third sample holds all three kinds of line end while the format records one, so encoding
    // must not rewrite them.
    for (std::string bytes : {"// " + kGbkHello + "\r\nint a;\r\n", std::string("\xEF\xBB\xBF// 你好\n"),
                              std::string("a\nb\r\nc\r"), std::string("")}) {
        DecodedText decoded = decodeText(bytes, LineEnd::CrLf);
        EncodedText encoded = encodeText(decoded.text, decoded.format);
        ASSERT_TRUE(encoded.ok);
        EXPECT_EQ(encoded.bytes, bytes);
    }
}

TEST(EncodeText, NeverReplacesACharacterTheEncodingLacks)
{
    TextFormat gbk;
    gbk.encoding = "GBK";
    EncodedText encoded = encodeText("int a;\r\n// 你好\r\n// 😀 ok\r\n", gbk);
    EXPECT_FALSE(encoded.ok);
    EXPECT_EQ(encoded.bytes, "");
    EXPECT_EQ(encoded.lacking, "😀");
    EXPECT_EQ(encoded.line, 3);
    EXPECT_EQ(encodeText("a\rb\nc\r\n한", gbk).line, 4);   // every kind of line end counts once

#ifndef _WIN32
    // GB18030, the code page a non-UTF-8 file is read in on Linux, holds
    // every character. (Wine's form of it lacks the four-byte ranges.)
    TextFormat gb18030;
    gb18030.encoding = "GB18030";
    EXPECT_TRUE(encodeText("😀한", gb18030).ok);
#endif
}

} // namespace
