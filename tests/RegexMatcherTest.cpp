/*
 * Checks RegexMatcher through its public calls: Create compiles a pattern and reports success, and
 * IsMatch then searches a text with the pattern in force. The early tests follow a matcher through
 * missing, failed and repeated Create calls. The table of cases gives each row a fresh matcher, so
 * no row depends on another, and the last test feeds in megabyte-long lines.
 */
#include "CaseName.h"
#include "ColorPatterns.h"
#include "RegexMatcher.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

TEST(RegexMatcher, MatchesNothingBeforeCreateOrAfterAFailedOne)
{
    RegexMatcher never;
    EXPECT_FALSE(never.IsMatch("anything"));
    // An empty pattern would match empty text, so this tells "no pattern" apart from "empty
    // pattern".
    EXPECT_FALSE(never.IsMatch(""));

    RegexMatcher broken;
    EXPECT_FALSE(broken.Create("(unclosed"));
    // The text equals the broken pattern, so falling back to a literal search would show up here.
    EXPECT_FALSE(broken.IsMatch("(unclosed"));
}

TEST(RegexMatcher, CreateAgainReplacesThePattern)
{
    RegexMatcher m;
    ASSERT_TRUE(m.Create("apple"));
    EXPECT_TRUE(m.IsMatch("an apple"));
    ASSERT_TRUE(m.Create("pear"));
    EXPECT_FALSE(m.IsMatch("an apple"));
    EXPECT_TRUE(m.IsMatch("a pear"));
    // A reversed range does not compile. "a pear" matched just before, so the next check proves
    // that a failed Create also drops the earlier pattern.
    EXPECT_FALSE(m.Create("[z-a]"));
    EXPECT_FALSE(m.IsMatch("a pear"));
}

TEST(RegexMatcher, CaseInsensitiveUnlessAskedAndGlobalKept)
{
    RegexMatcher m;
    ASSERT_TRUE(m.Create("abc"));
    EXPECT_TRUE(m.IsMatch("xABCx"));
    EXPECT_TRUE(m.global());
    ASSERT_TRUE(m.Create("abc", true, false));
    EXPECT_FALSE(m.IsMatch("xABCx"));
    EXPECT_FALSE(m.global());
}

struct PatternCase {
    std::string_view pattern;
    std::string text;
    bool expected;
};

class Dialect : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Dialect, GivesPatternsTheirEcmaScriptLikeMeaning)
{
    RegexMatcher m;
    // Must stop the test on failure: IsMatch is false without a pattern, so rows expecting false
    // would otherwise pass for a pattern that never compiled.
    ASSERT_TRUE(m.Create(GetParam().pattern));
    EXPECT_EQ(m.IsMatch(GetParam().text), GetParam().expected) << GetParam().text;
}

// IsMatch searches inside the text, as "a b" shows for the separator; "1e5" fails although it
// contains digits, so the number pattern has to cover the whole text.
INSTANTIATE_TEST_SUITE_P(Cases, Dialect, ::testing::Values(
    PatternCase{patterns::kNumber, "12.5", true},
    PatternCase{patterns::kNumber, "1.25", false},
    PatternCase{patterns::kNumber, ".5", true},
    PatternCase{patterns::kNumber, "5", true},
    PatternCase{patterns::kNumber, "1.", false},
    PatternCase{patterns::kNumber, "1e5", false},
    PatternCase{patterns::kNumber, "0x1F", false},
    PatternCase{patterns::kNumber, "５", false},            // \d is ASCII only
    PatternCase{patterns::kNumber, "5\n", false},           // $ only at the very end
    PatternCase{patterns::kSeparator, "a b", true},
    PatternCase{patterns::kSeparator, "\t", true},
    PatternCase{patterns::kSeparator, "≠", true},
    PatternCase{patterns::kSeparator, "－", true},
    PatternCase{patterns::kSeparator, "＝", true},
    PatternCase{patterns::kSeparator, "!", true},
    PatternCase{patterns::kSeparator, ";", false},
    PatternCase{patterns::kSeparator, "std::cout", false},
    PatternCase{patterns::kSeparator, "\u3000", false},     // \s is ASCII only
    PatternCase{patterns::kComment, "int x; // note", true},
    PatternCase{patterns::kComment, "a */", true},
    PatternCase{patterns::kComment, "/* open", false},
    PatternCase{patterns::kString, R"(say "hi")", true},
    PatternCase{patterns::kString, R"("open)", false},
    PatternCase{patterns::kString, "\"a\nb\"", false},      // '.' stops at a line end
    PatternCase{patterns::kString, "\"a\rb\"", false},
    PatternCase{patterns::kSeparator, "\xFF\xFE", false},   // invalid UTF-8: no crash
    PatternCase{patterns::kSeparator, "\xFF" " b", true}),
    [](const auto &info) { return test::caseName(info.index, info.param.text); });

TEST(RegexMatcher, MegabyteLineNeitherCrashesNorOverflows)
{
    RegexMatcher string;
    RegexMatcher comment;
    ASSERT_TRUE(string.Create(patterns::kString));
    ASSERT_TRUE(comment.Create(patterns::kComment));
    // 1 << 20 is 1,048,576, so the closing quote lies over a million characters after the opening
    // one.
    std::string line = "\"" + std::string(1 << 20, 'x') + "\"";
    EXPECT_TRUE(string.IsMatch(line));
    EXPECT_FALSE(comment.IsMatch(line));
    std::string spaces(1 << 20, ' ');
    // The x keeps the star and slash apart, so the text nearly ends a comment but must not match.
    EXPECT_FALSE(comment.IsMatch(spaces + "*x/"));   // the worst case for the comment pattern
}

} // namespace
