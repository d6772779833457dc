/*
 * Checks how a program's output is compared with the expected text, in three parts that must agree
 * on what counts as equal. compareAsJudge() gives the verdict, explainFirstDifference() names the
 * first difference in a Chinese sentence, and sideBySide() pairs the lines up as rows. Tables of
 * cases hold the expected text, the actual text and the result. All three forgive a CR before the
 * line end.
 */
#include "DifferenceExplainer.h"
#include "JudgeComparison.h"

#include <gtest/gtest.h>

namespace lanque {
namespace {

struct CompareCase {
    const char *expected;
    const char *actual;
    JudgeComparison::Outcome outcome;
};

// CR LF, trailing blanks on a line and trailing blank lines are all a judge
// forgives; a note says when that is what made them equal.
TEST(JudgeComparison, ForgivesOnlyLineEndsAndTrailingBlanks)
{
    // "1 2   \t" loses its trailing blanks and equals "1 2", but a second space between the
    // numbers or a space before the text stays a difference. Blank lines are forgiven at the end
    // only: "1\n\n2" is not "1\n2", while empty text and two blank lines are equal.
    const CompareCase cases[] = {
        {"3\n", "3\n", JudgeComparison::Same},
        {"1 2\n3\n", "1 2\r\n3\r\n", JudgeComparison::SameLoosely},
        {"1 2\n", "1 2   \t\n", JudgeComparison::SameLoosely},
        {"1\n", "1\n\n\n", JudgeComparison::SameLoosely},
        {"1\n", "1", JudgeComparison::SameLoosely},
        {"1 2\n", "1  2\n", JudgeComparison::Different},
        {"1\n2\n", "1\n\n2\n", JudgeComparison::Different},
        {"a\n", " a\n", JudgeComparison::Different},
        {"a\n", "", JudgeComparison::Different},
        {"", "\n\n", JudgeComparison::SameLoosely},
    };
    for (const CompareCase &c : cases) {
        JudgeComparison result = compareAsJudge(c.expected, c.actual);
        EXPECT_EQ(result.outcome, c.outcome) << c.expected << "|" << c.actual;
        // The note is there exactly when the outcome is SameLoosely; an exact match and a real
        // difference both leave it empty.
        EXPECT_EQ(result.note.empty(), c.outcome != JudgeComparison::SameLoosely) << c.expected << "|" << c.actual;
    }
}

struct ExplainCase {
    const char *expected;
    const char *actual;
    DifferenceKind kind;
    const char *sentence;
};

// The first difference, in the sentence a beginner reads.
TEST(DifferenceExplainer, NamesTheFirstDifferenceInChinese)
{
    // Columns start at 1 and count characters, not bytes: 好 in 你好 is column 2 though it starts at
    // the fourth byte. In "1  2" the second space is the extra one, hence column 3. The number of
    // decimals comes from the expected text, so "3.00" suggests %.2f. More specific kinds win over
    // OtherCharacter: "3.00" against "3" is about decimal places, while "12" against "1" is a
    // plain difference at the line end.
    const ExplainCase cases[] = {
        {"3\n", "", DifferenceKind::NoOutput, "没有输出"},
        {"1\n2\n3\n", "1\n", DifferenceKind::MissingLines, "少了第 2 行起的内容：期望第 2 行是「2」"},
        {"1\n", "1\n2\n", DifferenceKind::ExtraLine, "多输出了第 2 行「2」"},
        {"7\n", "请输入两个数：\n7\n", DifferenceKind::ExtraPromptLine,
         "多输出了第 1 行「请输入两个数：」：这像是提示语，评测只要答案，请删去输出提示的语句"},
        {"7\n", "7\nsum:\n", DifferenceKind::ExtraPromptLine,
         "多输出了第 2 行「sum:」：这像是提示语，评测只要答案，请删去输出提示的语句"},
        {"7\n", "和是：7\n", DifferenceKind::PromptBeforeAnswer,
         "第 1 行答案前多了「和是：」：这像是提示语，评测只要答案，请删去输出提示的语句"},
        {"1,2\n", "1，2\n", DifferenceKind::FullWidth,
         "第 1 行第 2 个字符不同：期望「,」，实际是「，」，全角和半角（英文）符号不同"},
        {"a: 1\n", "a： 1\n", DifferenceKind::FullWidth,
         "第 1 行第 2 个字符不同：期望「:」，实际是「：」，全角和半角（英文）符号不同"},
        {"YES\n", "Yes\n", DifferenceKind::LetterCase,
         "第 1 行第 2 个字符不同：期望「E」，实际是「e」，字母大小写不同"},
        {"1 2\n", "12\n", DifferenceKind::MissingSpace, "第 1 行第 2 个字符处少了一个空格"},
        {"1 2\n", "1  2\n", DifferenceKind::ExtraSpace, "第 1 行第 3 个字符处多了一个空格"},
        {"3.00\n", "3\n", DifferenceKind::DecimalPlaces,
         "第 1 行第 2 个字符不同：期望「3.00」，实际是「3」，小数位数不同，可用 printf(\"%.2f\") 保留 2 位小数"},
        {"x 2.5\n", "x 2.500000\n", DifferenceKind::DecimalPlaces,
         "第 1 行第 6 个字符不同：期望「2.5」，实际是「2.500000」，小数位数不同，可用 printf(\"%.1f\") 保留 1 位小数"},
        {"1 2\n", "1\t2\n", DifferenceKind::Invisible,
         "第 1 行第 2 个字符不同：期望「 」，实际是「（制表符 Tab）」，这是看不见的字符"},
        {"ab\n", "a\rb\n", DifferenceKind::Invisible,
         "第 1 行第 2 个字符不同：期望「b」，实际是「（回车符 \\r）」，这是看不见的字符"},
        {"1 2\n", "1\u00A02\n", DifferenceKind::Invisible,
         "第 1 行第 2 个字符不同：期望「 」，实际是「（不换行空格）」，这是看不见的字符"},
        {"5\n", "\uFEFF5\n", DifferenceKind::Invisible,
         "第 1 行第 1 个字符不同：期望「5」，实际是「（BOM 字节顺序标记）」，这是看不见的字符"},
        {"12\n", "13\n", DifferenceKind::OtherCharacter, "第 1 行第 2 个字符不同：期望「2」，实际是「3」"},
        {"你好\n", "你坏\n", DifferenceKind::OtherCharacter, "第 1 行第 2 个字符不同：期望「好」，实际是「坏」"},
        {"12\n", "1\n", DifferenceKind::OtherCharacter, "第 1 行第 2 个字符不同：期望「2」，实际是「（行尾）」"},
    };
    for (const ExplainCase &c : cases) {
        // Passes the arguments in the order expected, actual; swapping them would turn a missing
        // space into an extra one.
        Difference difference = explainFirstDifference(c.expected, c.actual);
        EXPECT_EQ(difference.kind, c.kind) << c.expected << "|" << c.actual;
        EXPECT_EQ(difference.sentence, c.sentence);
    }
}

TEST(DifferenceExplainer, EqualForTheJudgeIsNoDifference)
{
    // Holds a trailing blank, CR LF ends and a blank last line, all forgiven together.
    EXPECT_EQ(explainFirstDifference("1\n2\n", "1 \r\n2\r\n\r\n").kind, DifferenceKind::None);
}

// Invalid UTF-8 is shown as the replacement character and never read past.
TEST(DifferenceExplainer, InvalidBytesStayInsideTheLine)
{
    // Neither 0xFF nor 0xFE can occur in valid UTF-8. The first of them is column 2, set against
    // "b", and is shown as one replacement character.
    Difference difference = explainFirstDifference("ab\n", "a\xff\xfe\n");
    EXPECT_EQ(difference.kind, DifferenceKind::OtherCharacter);
    EXPECT_EQ(difference.column, 2);
    EXPECT_EQ(difference.actual, "\uFFFD");
}

TEST(SideBySide, MarksEveryDifferingRowAndMissingSides)
{
    // Row 0 differs by a CR alone and is not marked. The actual text has one line more, so the row
    // count follows the longer side.
    std::vector<SideBySideRow> rows = sideBySide("1\n2\n", "1\r\n3\n4\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].differs);
    EXPECT_TRUE(rows[1].differs);
    EXPECT_EQ(rows[1].expected, "2");
    EXPECT_EQ(rows[1].actual, "3");
    EXPECT_TRUE(rows[2].differs);
    // The flag tells a missing line from an empty one, which the text alone could not.
    EXPECT_FALSE(rows[2].expectedPresent);
    EXPECT_TRUE(rows[2].actualPresent);
}

} // namespace
} // namespace lanque
