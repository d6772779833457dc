/*
 * Answers two questions about a name g++ complained of: which common name it was probably meant to
 * be, and which header declares it. The first is a search by edit distance over a word list, the
 * second an exact lookup in a table. Both return an empty string when they have no answer, and the
 * hint rules rely on that: a rule whose text needs the value is then passed over.
 */
#include "CommonNames.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace lanque {

namespace {

// Order decides ties, since a later name must be strictly nearer to win: 'strcp' is one insertion
// from both strcpy and strcmp and gives strcpy.
constexpr std::array kCommonNames{
    "cout",   "cin",     "endl",    "cerr",    "getline", "string",  "vector", "map",     "set",
    "pair",   "queue",   "stack",   "sort",    "swap",    "max",     "min",    "reverse", "printf",
    "scanf",  "puts",    "gets",    "getchar", "putchar", "main",    "return", "include", "using",
    "namespace", "sqrt", "pow",     "abs",     "fabs",    "strlen",  "strcpy", "strcmp",  "strcat",
    "memset", "setw",    "setprecision", "fixed", "push_back", "size", "length", "begin", "end",
    "while",  "for",     "break",   "continue", "double", "float",   "bool",   "true",    "false",
    "char",   "long",    "unsigned", "const",  "struct",  "public",  "private", "static", "void",
};

// Header of each common C library function, and of a few C++ ones, for
// when g++ names none.
constexpr std::pair<const char *, const char *> kFunctionHeaders[]{
    {"printf", "cstdio"},   {"scanf", "cstdio"},    {"puts", "cstdio"},     {"gets", "cstdio"},
    {"getchar", "cstdio"},  {"putchar", "cstdio"},  {"sprintf", "cstdio"},  {"sscanf", "cstdio"},
    {"fopen", "cstdio"},    {"fclose", "cstdio"},   {"freopen", "cstdio"},  {"fprintf", "cstdio"},
    {"sqrt", "cmath"},      {"pow", "cmath"},       {"fabs", "cmath"},      {"floor", "cmath"},
    {"ceil", "cmath"},      {"round", "cmath"},     {"sin", "cmath"},       {"cos", "cmath"},
    {"log", "cmath"},       {"exp", "cmath"},       {"strlen", "cstring"},  {"strcpy", "cstring"},
    {"strcmp", "cstring"},  {"strcat", "cstring"},  {"memset", "cstring"},  {"memcpy", "cstring"},
    {"strncpy", "cstring"}, {"strstr", "cstring"},  {"abs", "cstdlib"},     {"rand", "cstdlib"},
    {"srand", "cstdlib"},   {"exit", "cstdlib"},    {"atoi", "cstdlib"},    {"malloc", "cstdlib"},
    {"free", "cstdlib"},    {"system", "cstdlib"},  {"time", "ctime"},      {"isdigit", "cctype"},
    {"isalpha", "cctype"},  {"toupper", "cctype"},  {"tolower", "cctype"},  {"setw", "iomanip"},
    {"setprecision", "iomanip"}, {"sort", "algorithm"}, {"reverse", "algorithm"}, {"max", "algorithm"},
    {"min", "algorithm"},   {"swap", "utility"},    {"getline", "string"},
};

// Edits from one name to the other: insert, delete, replace (costing
// `replaceCost`), or swap two neighbouring letters.
size_t editDistance(std::string_view a, std::string_view b, size_t replaceCost)
{
    // d[i][j] is the cost of turning the first i letters of a into the first j of b; row and
    // column 0 stand for the empty prefix.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1] ? replaceCost : 0)});
            // For 'cuot' and 'cout' this makes d[3][3] equal to d[1][1] + 1, so the swap costs 1
            // instead of 2. The bounds on i and j keep the indexes from going below zero.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

std::string nearCommonName(std::string_view name, std::string_view rival)
{
    constexpr size_t kLongestName = 32;   // longer words are no slip of a common one
    if (name.empty() || name.size() > kLongestName)
        return {};
    // In a name of up to three letters a replacement costs as much as a deletion plus an
    // insertion, so 'mix' is not taken for max, while 'mxa' still is.
    size_t replaceCost = name.size() <= 3 ? 2 : 1;
    // The comparison below is strict, so 2 permits one edit and 3, from seven letters on, permits
    // two.
    size_t nearest = name.size() >= 7 ? 3 : 2;   // one more than allowed
    // A suggestion must beat the rival outright; a rival one edit away leaves no room for another.
    if (!rival.empty())
        nearest = std::min(nearest, editDistance(name, rival, replaceCost));
    std::string best;
    for (std::string_view common : kCommonNames) {
        size_t distance = editDistance(name, common, replaceCost);
        // An exact common name is not misspelt, so even a near match found earlier in the list is
        // dropped.
        if (distance == 0)
            return {};
        if (distance < nearest) {
            nearest = distance;
            best = common;
        }
    }
    return best;
}

std::string headerOfFunction(std::string_view name)
{
    // The comparison is by content and case-sensitive; an unlisted name gives an empty string.
    auto found = std::find_if(std::begin(kFunctionHeaders), std::end(kFunctionHeaders),
                              [&](const auto &entry) { return name == entry.first; });
    return found == std::end(kFunctionHeaders) ? std::string() : found->second;
}

} // namespace lanque
