#pragma once

#include "TextFormat.h"

#include <string>
#include <string_view>

namespace lanque {

// What opening a file for the edit box came to.
struct OpenedFile {
    bool ok = false;
    bool missing = false;  // the file is not there (a new text may be saved there)
    std::string text;      // UTF-8, the line ends as in the file
    TextFormat format;
    std::string error;     // for the user (Chinese, UTF-8, naming the file)
};

// What saving the edit box's text came to.
struct SavedFile {
    enum Outcome { Saved, Unencodable, Failed };

    Outcome outcome = Failed;
    std::string lacking;   // Unencodable: the first character the file's
    int line = 0;          // encoding cannot hold, and its line
    std::string error;     // for the user, unless Saved

    bool ok() const { return outcome == Saved; }
};

// The file, the editor's text and its format: open and save for every front
// end. Paths are in the system's code page.
class DocumentFile {
public:
    // The largest file opened, as large as a text the recovery file keeps.
    static const size_t kMaxBytes;

    // Reads a regular file of at most kMaxBytes without blocking (a folder,
    // FIFO or device is refused) and decodes it (decodeText): UTF-8 or the
    // ANSI code page, line ends kept; `fallback` is the line end of a file
    // that has none.
    static OpenedFile open(const std::string &path, LineEnd fallback);

    // Writes the text in the format atomically (replaceFileContents): the
    // old file stays whole on any failure. A character the encoding cannot
    // hold writes nothing and is reported (Unencodable), so the front end
    // can offer to save as UTF-8.
    static SavedFile save(const std::string &path, std::string_view text, const TextFormat &format);
};

} // namespace lanque
