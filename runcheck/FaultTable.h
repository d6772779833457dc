#pragma once

#include <span>

namespace lanque {

// How a fault's numbers are worked out from what the report gives.
enum class FaultNumbers {
    None,          // the message uses the captures as they are: {1}, {2}…
    Elements,      // {1} index, {2} element count: adds {range}, the valid indexes
    ElementsOfThird,   // {1} index, {3} element count: adds {range}
    HeapBytes,     // {1} access size, {2} bytes past the end, {3} block size: adds {elements}
    StackBytes,    // {1} access size, {2} begin, {3} end, {4} name, {5} offset accessed: adds {elements}
};

// When an entry applies beyond its pattern.
enum class FaultWhen { Always, Recursion, NoRecursion };

// One kind of fault a report can name: the pattern that finds it in the
// report (PCRE2, byte-wise; \s also spans the line breaks the reports wrap at),
// and the Chinese message and hint with {N} standing for capture N.
struct FaultEntry {
    const char *kind;
    const char *pattern;
    const char *message;
    const char *hint;
    FaultNumbers numbers = FaultNumbers::None;
    FaultWhen when = FaultWhen::Always;
    // An index fault on a line of the source whose subscript chain shows
    // which dimension was overrun: the message then, {dimension} its number.
    const char *dimensionMessage = nullptr;
};

// AddressSanitizer, UndefinedBehaviorSanitizer, libstdc++'s debug mode and
// assertions, and what the C++ runtime prints when it gives up. Where two
// entries match at the same place, the earlier one wins.
std::span<const FaultEntry> faultTable();

} // namespace lanque
