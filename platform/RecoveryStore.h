#pragma once

#include <string>
#include <string_view>

namespace lanque {

// Where an editor keeps the user's text across close and crashes: one
// recovery file in the data folder, held with a lock while the editor runs.
// Editors running at once each hold a file of their own (recovery.cpp,
// recovery-2.cpp, ...). Opening takes the newest file no running editor
// holds, or a fresh one; no file is ever deleted.
// Limitation: the lock is flock(2); a Windows form would use LockFileEx.
class RecoveryStore {
public:
    // The largest text kept: a larger one is not saved, and a larger file
    // is taken for corrupt.
    static constexpr size_t kMaxBytes = 64u << 20;

    RecoveryStore() = default;
    ~RecoveryStore();
    RecoveryStore(RecoveryStore &&other) noexcept;
    RecoveryStore &operator=(RecoveryStore &&other) noexcept;

    static RecoveryStore open(const std::string &folder);
    // A store that keeps nothing, for when there is no folder to keep in;
    // every save fails with the reason.
    static RecoveryStore unavailable(std::string reason);

    bool ok() const { return lockFd_ >= 0; }
    const std::string &error() const { return error_; }
    const std::string &path() const { return path_; }
    // The text kept by an earlier editor (UTF-8), empty when none.
    const std::string &keptText() const { return keptText_; }
    // Where a corrupt or unreadable file was moved, if one was.
    const std::string &movedAside() const { return movedAside_; }

    // Replaces the file atomically with the text; a text over kMaxBytes is
    // refused, so every file saved can be loaded again.
    bool save(std::string_view text, std::string &error) const;

private:
    bool claim(const std::string &folder, int slot);
    bool load();
    void release();

    int lockFd_ = -1;
    std::string path_;
    std::string keptText_;
    std::string movedAside_;
    std::string error_;
};

} // namespace lanque
