/*
 * Opens a file, runs its text through tidyText and encodes the result in the format found on
 * opening, writing nothing to disk. A failure to open or tidy returns early with that step's
 * message and no bytes.
 */
#include "FileTidier.h"

#include "CodeTidier.h"
#include "DocumentFile.h"
#include "TextEncoder.h"

namespace lanque {

TidiedFile tidyFile(const std::string &path, const FormatOptions &options)
{
    TidiedFile result;
    OpenedFile opened = DocumentFile::open(path, LineEnd::Lf);
    if (!opened.ok) {
        result.error = opened.error;
        return result;
    }
    TidiedText tidied = tidyText(opened.text, options);
    if (!tidied.ok) {
        result.error = tidied.error;
        return result;
    }
    // Tidying adds only ASCII blanks and line breaks, which every encoding holds.
    EncodedText encoded = encodeText(tidied.text, opened.format);
    result.ok = encoded.ok;
    result.bytes = std::move(encoded.bytes);
    result.text = std::move(tidied.text);
    return result;
}

} // namespace lanque
