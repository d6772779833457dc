#pragma once

#include <optional>
#include <string>

namespace lanque {

// The Artistic Style library's layout of `source` under the option text
// libraryOptionText makes, or nothing when the library has none (a build
// without it, or no memory left). The final line end is the library's own.
// One implementation per build: the library's C entry point
// (LibraryCall.cpp) or its formatter class driven directly
// (LibraryCallClasses.cpp, for a copy of the library without that entry
// point); both give the same text.
std::optional<std::string> callLibrary(const std::string &source, const std::string &options);

} // namespace lanque
