#include "CaseName.h"
#include "CommonNames.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

// The near name offered for a misspelled one: `rival` is g++'s own
// suggestion, which wins when it is as near.
struct NearCase {
    const char *name;
    const char *rival;
    const char *expected;
};

class NearName : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearName, IsTheCommonNameOneSlipAway)
{
    EXPECT_EQ(nearCommonName(GetParam().name, GetParam().rival), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, NearName, ::testing::Values(
    NearCase{"endll", "", "endl"},            // a letter too many
    NearCase{"cuot", "", "cout"},             // two letters swapped
    NearCase{"cot", "", "cout"},              // a letter missing
    NearCase{"endI", "", "endl"},             // a letter replaced, nearer than `end`
    NearCase{"Cout", "", "cout"},
    NearCase{"pirntf", "", "printf"},
    NearCase{"setprecison", "", "setprecision"},
    NearCase{"vectr", "qecvt_r", "vector"},   // nearer than g++'s suggestion
    NearCase{"strng", "string", ""},          // g++ said it already
    NearCase{"totl", "total", ""},            // the student's own name is nearer
    NearCase{"cout", "", ""},                 // right already
    NearCase{"mid", "", ""},                  // a short name with a letter replaced is another name
    NearCase{"ans", "", ""},
    NearCase{"value", "", ""},                // two edits from `false`: too far for five letters
    NearCase{"", "", ""}),
    [](const auto &info) { return test::caseName(info.index, info.param.name); });

TEST(CommonNames, HeaderOfACLibraryFunction)
{
    EXPECT_EQ(headerOfFunction("sqrt"), "cmath");
    EXPECT_EQ(headerOfFunction("strlen"), "cstring");
    EXPECT_EQ(headerOfFunction("printf"), "cstdio");
    EXPECT_EQ(headerOfFunction("rand"), "cstdlib");
    EXPECT_EQ(headerOfFunction("sort"), "algorithm");   // g++ asks "did you mean 'short'?"
    EXPECT_EQ(headerOfFunction("total"), "");
}

} // namespace
