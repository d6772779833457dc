#pragma once

#include <string>
#include <string_view>

namespace lanque {

// The names beginners type most from the standard library, for telling
// them what they meant when g++ has no suggestion, or a poor one.

// The common name nearest to `name` by edit distance (a swap of two
// neighbouring letters counts as one edit): at most one edit, two for a
// name of seven letters or more; a name of up to three letters may not
// have a letter replaced (`mid` is no `min`, `ans` no `abs`). Empty when none is
// that near, when the name is itself a common one, or when `rival` (g++'s
// own suggestion) is as near.
std::string nearCommonName(std::string_view name, std::string_view rival = {});

// The header that declares a common C library function, or one of a few
// C++ ones (`sqrt` → "cmath", `sort` → "algorithm"); empty for any other.
std::string headerOfFunction(std::string_view name);

} // namespace lanque
