#pragma once

#include "DataDir.h"
#include "FileLock.h"

#include <string>
#include <string_view>

namespace lanque {

// Where an editor keeps the user's text across close and crashes: one
// recovery file in the data folder, held with a lock while the editor runs.
// Editors running at once each hold a file of their own (recovery.cpp,
// recovery-2.cpp, ...). Opening takes the newest file no running editor
// holds, or a fresh one. A text left empty is discarded rather than kept,
// so no empty recovery file stays behind.
//
// Beside the text the store keeps a label (what the text belongs to, such
// as the file it was opened from) in NAME.file, together with the size and
// a checksum of the text it was saved with. The label is written first, so
// a crash between the two writes leaves a label that no longer matches and
// is dropped: the text then comes back without it, never under the wrong
// one. A text saved without a label has no label file (an old one is
// deleted first), so it reads as the editor always has.
class RecoveryStore {
public:
    // The largest text kept: a larger one is not saved, and a larger file
    // is taken for corrupt.
    static constexpr size_t kMaxBytes = 64u << 20;

    static RecoveryStore open(const std::string &folder);
    // A store on a recovery file of its own that holds nothing yet, leaving
    // every kept text where it is (for an editor started on a file while an
    // earlier text is still kept).
    static RecoveryStore openFresh(const std::string &folder);
    // A store that keeps nothing, for when there is no folder to keep in;
    // every save fails with the reason.
    static RecoveryStore unavailable(std::string reason);
    // The store in the user's data folder; one that keeps nothing, with the
    // reason, when there is no folder or no file to use.
    static RecoveryStore openIn(const DataDir &dir);

    bool ok() const { return lock_.held(); }
    const std::string &error() const { return error_; }
    const std::string &path() const { return path_; }
    // The text kept by an earlier editor (UTF-8), empty when none.
    const std::string &keptText() const { return keptText_; }
    // The label saved with that text; empty when none matches it.
    const std::string &keptLabel() const { return keptLabel_; }
    // Where a corrupt or unreadable file was moved, if one was.
    const std::string &movedAside() const { return movedAside_; }

    // Replaces the file atomically with the text; a text over kMaxBytes is
    // refused, so every file saved can be loaded again.
    bool save(std::string_view text, std::string &error) const { return save(text, {}, error); }
    // The same, keeping the label with the text.
    bool save(std::string_view text, std::string_view label, std::string &error) const;
    // Removes the held file, its label, the samples kept beside it
    // (NAME.tests) and its lock file: nothing is kept any more.
    bool discard(std::string &error) const;
    // Whether this is the first editor's file (recovery.cpp), the one that
    // brings the next start back to the file it belongs to.
    bool first() const;

private:
    bool claim(const std::string &folder, int slot);
    bool claimFresh(const std::string &folder);
    bool load();
    void loadLabel();

    FileLock lock_;
    std::string lockPath_;
    int slot_ = 0;
    std::string path_;
    std::string keptText_;
    std::string keptLabel_;
    std::string movedAside_;
    std::string error_;
};

} // namespace lanque
