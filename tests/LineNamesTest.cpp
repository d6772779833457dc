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
    LineCase{"int r = f(x) / gcd (a, b);", {"x", "a", "b"}},                           // called names
    // What the line declares or assigns has no value worth showing yet.
    LineCase{"int q = n / k;", {"n", "k"}},
    LineCase{"    q =n % k;", {"n", "k"}},
    LineCase{"int a = 1, b = a / c;", {"a", "c"}},                                     // a is read after it is set
    LineCase{"x = x / k;", {"x", "k"}},
    LineCase{"long long q{n / k};", {"n", "k"}},
    LineCase{"    *p = 5; int *q = &x; (*s) = t;", {"p", "x", "s", "t"}},   // p, s read; q declared
    LineCase{"if (x == 0 || y <= 1 || z >= 2 || w != 3) s += t;", {"x", "y", "z", "w", "s", "t"}},
    LineCase{"printf(\"a[%d] = %d\\n\", i, a[i]); // b c", {"i", "a"}},               // string, comment
    LineCase{"char c = '\\''; d = 0x1Fu + 1e5 + 10L; /* e */ f = 2 + g;", {"g"}},      // literals
    LineCase{"return nullptr == ptr ? sizeof(int) : max(y, z);", {"ptr", "y", "z"}},
    LineCase{"s += \"unclosed \\\" string", {"s"}},
    // Words that are never a variable's value, spelt as beginners write them.
    LineCase{"while (true && !done) if (ok == false || p == NULL || c == EOF) break; else cin >> n;",
             {"done", "ok", "p", "c", "n"}},
    LineCase{"cout << string(s) << endl; v = vector<int>(m); sort(a, b); swap(x, y); return min(i, j) + abs(k);",
             {"s", "m", "a", "b", "x", "y", "i", "j", "k"}},
    LineCase{"", {}}));

} // namespace
