#pragma once

#include <cstddef>
#include <string>

namespace lanque {

// What reading a file the editor depends on came to.
struct FileRead {
    enum Outcome { Read, Missing, NotRegular, TooLarge, Failed };

    Outcome outcome = Failed;
    std::string bytes;     // the whole file when outcome is Read
    std::string error;     // why not, in a few words, otherwise

    bool ok() const { return outcome == Read; }
};

// Reads a whole regular file of at most maxBytes. Opening never blocks
// (a FIFO or a device is refused before anything is read) and at most
// maxBytes + 1 bytes are ever read, so a link to /dev/zero or a file that
// grows while it is read cannot hang or exhaust memory.
FileRead readRegularFile(const std::string &path, std::size_t maxBytes);

} // namespace lanque
