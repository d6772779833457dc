/*
 * Moves text between a file on disk and the editor. open reads the bytes and then decodes them;
 * save encodes the whole text and only then writes. Both return at the first step that fails, with
 * a result that is not ok and a message for the user.
 */
#include "DocumentFile.h"

#include "FileMessages.h"
#include "FileRead.h"
#include "Files.h"
#include "RecoveryStore.h"
#include "TextDecoder.h"
#include "TextEncoder.h"

namespace lanque {

const size_t DocumentFile::kMaxBytes = RecoveryStore::kMaxBytes;

OpenedFile DocumentFile::open(const std::string &path, LineEnd fallback)
{
    OpenedFile opened;
    FileRead file = readRegularFile(path, kMaxBytes);
    if (!file.ok()) {
        // Kept apart from other failures so that a caller can start a new text at this path.
        opened.missing = file.outcome == FileRead::Missing;
        opened.error = FileMessages::readFailed(path, file);
        return opened;
    }
    DecodedText decoded = decodeText(file.bytes, fallback);
    if (!decoded.ok) {
        opened.error = FileMessages::notText(path);
        return opened;
    }
    opened.ok = true;
    opened.text = std::move(decoded.text);
    opened.format = decoded.format;
    return opened;
}

SavedFile DocumentFile::save(const std::string &path, std::string_view text, const TextFormat &format)
{
    SavedFile saved;
    EncodedText encoded = encodeText(text, format);
    if (!encoded.ok) {
        saved.outcome = SavedFile::Unencodable;
        saved.lacking = encoded.lacking;
        saved.line = encoded.line;
        saved.error = FileMessages::lacking(path, encoded.lacking, encoded.line, format.encoding);
        return saved;
    }
    FileWrite written = replaceFileContents(path, encoded.bytes);
    if (!written.ok()) {
        // outcome is still Failed, its default, so only the message is set.
        saved.error = FileMessages::writeFailed(path, written);
        return saved;
    }
    saved.outcome = SavedFile::Saved;
    return saved;
}

} // namespace lanque
