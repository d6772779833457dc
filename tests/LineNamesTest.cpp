#include "LineNames.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

struct LineCase {
    const char *line;
    std::vector<std::string> names;
};

class LineNames : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineNames, GivesTheVariablesOnly)
{
    EXPECT_EQ(namesOnLine(GetParam().line), GetParam().names) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineNames, ::testing::Values(
    LineCase{"    a[i] = 1;", {"a", "i"}},
    LineCase{"for (int i = 0; i <= n; ++i) sum += a[i];", {"i", "n", "sum", "a"}},     // first use, once each
    LineCase{"std::vector<long long> v(n); cout << v.at(k) << endl;", {"n", "v", "k"}},  // v( reads as a call
    LineCase{"p->next->value = q.size() + x_1;", {"p", "q", "x_1"}},
    LineCase{"int r = f(x) / gcd (a, b);", {"r", "x", "a", "b"}},                      // called names
    LineCase{"printf(\"a[%d] = %d\\n\", i, a[i]); // b c", {"i", "a"}},               // string, comment
    LineCase{"char c = '\\''; d = 0x1Fu + 1e5 + 10L; /* e */ f = 2;", {"c", "d", "f"}},  // literals
    LineCase{"return nullptr == ptr ? sizeof(int) : max(y, z);", {"ptr", "y", "z"}},
    LineCase{"s = \"unclosed \\\" string", {"s"}},
    LineCase{"", {}}));

} // namespace
