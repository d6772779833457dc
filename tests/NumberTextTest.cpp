/*
 * Runs one table of texts through readLeadingNumber, each in UTF-8 and again in GBK, and expects
 * the same whole number both times.
 */
#include "CaseName.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <climits>

using namespace lanque;

namespace {

struct NumberCase {
    std::string text;   // UTF-8
    int expected;
};

class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumber, ReadsLikeTheSettingsFile)
{
    EXPECT_EQ(readLeadingNumber(GetParam().text, CodePage::utf8()), GetParam().expected);
    // The same value written in GBK reads the same under GBK.
    CodePage gbk = CodePage::named("GBK");
    EXPECT_EQ(readLeadingNumber(gbk.fromUtf8(GetParam().text), gbk), GetParam().expected);
}

// The exponent is applied before the fraction is cut off, so 1.5e+1x is 15, while 1e has no
// exponent digits and stays 1. Values outside int stop at its limits, and text without a leading
// number gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumber, ::testing::Values(
    NumberCase{"12.9", 12},
    NumberCase{"１２．９", 12},
    NumberCase{"abc", 0},
    NumberCase{" -3", -3},
    NumberCase{"1e1", 10},
    NumberCase{"", 0},
    NumberCase{"-12.9", -12},
    NumberCase{"－１２", -12},
    NumberCase{"　７", 7},
    NumberCase{"\t+5pt", 5},
    NumberCase{"1e", 1},
    NumberCase{"1.5e+1x", 15},
    NumberCase{".5", 0},
    NumberCase{"-", 0},
    NumberCase{"１e１", 10},
    NumberCase{"99999999999", INT_MAX},
    NumberCase{"-1e300", INT_MIN},
    NumberCase{"0x1F", 0},
    NumberCase{"inf", 0}),
    [](const auto &info) { return test::caseName(info.index, info.param.text); });

} // namespace
