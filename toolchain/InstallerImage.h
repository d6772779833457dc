#pragma once

#include <cstddef>
#include <string_view>

namespace lanque {

// The compiler installer carried inside the program, built in from a file
// at build time: on Linux resources/install-gcc.sh; on Windows the file
// named by LANQUE_WINDOWS_INSTALLER, or nothing.
extern const unsigned char kInstallerImage[];
extern const std::size_t kInstallerImage_size;

inline std::string_view installerImage()
{
    return {reinterpret_cast<const char *>(kInstallerImage), kInstallerImage_size};
}

} // namespace lanque
