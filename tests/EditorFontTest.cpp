/*
 * Checks how the editor's font face and size are read from an ini file written into a temporary
 * folder. Absent values fall back to defaults, while a size outside 6 to 72 is brought to the
 * nearer bound with a warning. The code page passed to read must match the bytes of the file, and
 * the face comes back in it.
 */
#include "CaseName.h"
#include "EditorFont.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lanque;

namespace {

class EditorFontTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.filePath("set.ini").toStdString(); }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test. The QFile destructor
    // closes the file, so the bytes are written out before read runs.
    void write(const QByteArray &bytes)
    {
        QFile file(dir_.filePath("set.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir_;
};

TEST_F(EditorFontTest, MissingFileGivesDefaults)
{
    EditorFont font = EditorFont::read({path()}, CodePage::utf8());
    EXPECT_EQ(font.face, "黑体");
    EXPECT_EQ(font.size, 15);
}

TEST_F(EditorFontTest, ReadsFaceAndSizeWhateverTheCaseOfNames)
{
    // Full-width digits count as digits and the fraction is dropped, so １２.9 gives 12.
    write("[Font]\r\nSize=１２.9\r\nfont=Noto Sans Mono CJK SC\r\n");
    EditorFont font = EditorFont::read({path()}, CodePage::utf8());
    EXPECT_EQ(font.face, "Noto Sans Mono CJK SC");
    EXPECT_EQ(font.size, 12);
}

TEST_F(EditorFontTest, GbkFileUnderGbkKeepsTheFaceInGbk)
{
    CodePage gbk = CodePage::named("GBK");
    write(QByteArray::fromStdString(gbk.fromUtf8("[font]\nfont=宋体\nsize=abc\n")));
    EditorFont font = EditorFont::read({path()}, gbk);
    EXPECT_EQ(font.face, gbk.fromUtf8("宋体"));
    // A size that isn't a number gives the lower bound, not the default 15 used when the key is
    // absent.
    EXPECT_EQ(font.size, EditorFont::kMinSize);
}

struct SizeCase {
    const char *value;
    int size;
};

class FontSize : public EditorFontTest, public ::testing::WithParamInterface<SizeCase> {};

// Sizes beyond int or beyond reason are brought into range, with a warning.
TEST_P(FontSize, IsHeldToAReadableRange)
{
    write(QByteArray("[font]\nsize=") + GetParam().value + "\n");
    EditorFont font = EditorFont::read({path()}, CodePage::utf8());
    EXPECT_EQ(font.size, GetParam().size);
    // True just for "72" and "6", whose text equals the expected size; "73" becomes 72 and must
    // warn.
    bool inRange = std::string(GetParam().value) == std::to_string(GetParam().size);
    EXPECT_EQ(font.warnings.empty(), inRange);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontSize, ::testing::Values(
    SizeCase{"99999999999", 72}, SizeCase{"1e400", 72}, SizeCase{"2147483647", 72}, SizeCase{"73", 72},
    SizeCase{"72", 72}, SizeCase{"6", 6}, SizeCase{"5", 6}, SizeCase{"-5", 6}, SizeCase{"-1e400", 6}),
    [](const auto &info) { return test::caseName(info.index, info.param.value); });

TEST_F(EditorFontTest, BrokenFileGivesDefaultsForWhatItLacks)
{
    // The length 16 is given because the first byte is NUL, which would otherwise end the string
    // at once.
    write(QByteArray("\x00\xFF\xFE junk [[[ \n=\n", 16) + QByteArray(5000, '\xAA'));
    EditorFont font = EditorFont::read({path()}, CodePage::utf8());
    EXPECT_EQ(font.face, "黑体");
    EXPECT_EQ(font.size, 15);
}

TEST_F(EditorFontTest, UnreadableFileGivesDefaultsAndAWarning)
{
    QDir(dir_.path()).mkdir("set.ini");   // a folder where the file should be
    EditorFont font = EditorFont::read({path()}, CodePage::utf8());
    EXPECT_EQ(font.size, 15);
    ASSERT_EQ(font.warnings.size(), 1u);
    EXPECT_NE(font.warnings[0].find("set.ini"), std::string::npos);
}

} // namespace
