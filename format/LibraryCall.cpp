#include "LibraryCall.h"

#include <cstdlib>
#include <memory>

// The library's C entry point, as its own astyle_main.h declares it (the
// Debian header holds only its classes). The returned text is allocated by
// `alloc` and owned by the caller.
extern "C" {
using AStyleErrorHandler = void (*)(int errorNumber, const char *errorMessage);
using AStyleAllocator = char *(*)(unsigned long memoryNeeded);
#ifndef LANQUE_WITHOUT_ASTYLE
char *AStyleMain(const char *sourceIn, const char *options, AStyleErrorHandler error, AStyleAllocator alloc);
#endif
}

namespace lanque {

namespace {

[[maybe_unused]] char *allocate(unsigned long size)
{
    return static_cast<char *>(std::malloc(size));
}

// The library reports bad options here and goes on with the good ones; our
// options are fixed, so there is nothing to tell the user.
[[maybe_unused]] void ignoreError(int, const char *) {}

} // namespace

std::optional<std::string> callLibrary([[maybe_unused]] const std::string &source,
                                       [[maybe_unused]] const std::string &options)
{
#ifdef LANQUE_WITHOUT_ASTYLE
    return std::nullopt;
#else
    std::unique_ptr<char, decltype(&std::free)> out(AStyleMain(source.c_str(), options.c_str(), ignoreError, allocate),
                                                    &std::free);
    if (!out)
        return std::nullopt;
    return std::string(out.get());
#endif
}

} // namespace lanque
