// Explaining a wrong answer: the input is the expected output, a NUL, then
// the program's output. Whatever they hold, the explanation ends without a
// crash, outputs a judge takes as the same have no difference, a difference
// has a sentence and a place counted from 1, and the side-by-side rows are
// numbered from 1 in order.

#include "DifferenceExplainer.h"
#include "FuzzSupport.h"
#include "JudgeComparison.h"

#include <cstdint>
#include <string_view>

using namespace lanque;
using namespace lanque::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    size_t split = input.find('\0');
    std::string_view expected = input.substr(0, split == std::string_view::npos ? input.size() : split);
    std::string_view actual = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    Difference difference = explainFirstDifference(expected, actual);
    if (compareAsJudge(expected, actual).outcome == JudgeComparison::Same)
        expect(difference.kind == DifferenceKind::None, "the same output has no difference");
    if (difference.kind != DifferenceKind::None)
        expect(!difference.sentence.empty(), "a difference is told");
    expect(difference.line >= 0 && difference.column >= 0, "no place is negative");
    int number = 0;
    for (const SideBySideRow &row : sideBySide(expected, actual))
        expect(row.line == ++number, "rows are numbered from 1 in order");
    return 0;
}
