#include "RecoveryStore.h"

#include "CodePage.h"
#include "FileRead.h"
#include "Files.h"
#include "TextStamp.h"

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <ctime>

namespace lanque {

namespace {

constexpr int kMaxSlots = 64;

std::string slotName(int slot)
{
    return slot == 1 ? "recovery.cpp" : "recovery-" + std::to_string(slot) + ".cpp";
}

bool exists(const std::string &path)
{
    return lastWriteTime(path).has_value();
}

// Renames a bad file to NAME.bad-TIME (-N when taken); false when it stays.
bool moveAside(const std::string &path, std::string &movedTo)
{
    std::string base = path + ".bad-" + std::to_string(std::time(nullptr));
    movedTo = base;
    for (int n = 2; exists(movedTo) && n < 1000; ++n)
        movedTo = base + "-" + std::to_string(n);
    return std::rename(path.c_str(), movedTo.c_str()) == 0;
}

constexpr size_t kMaxLabelBytes = 64u << 10;

std::string labelPath(const std::string &textPath)
{
    return textPath + ".file";
}

// The samples kept with a text of no file: recovery-2.cpp keeps them in
// recovery-2.tests (the layout of samples/CaseFolder).
std::string samplesFolder(const std::string &textPath)
{
    size_t dot = textPath.find_last_of('.');
    return (dot == std::string::npos ? textPath : textPath.substr(0, dot)) + ".tests";
}

// What ties a label to one text, on the label file's first line.
std::string labelStamp(std::string_view text)
{
    return textStamp(text) + "\n";
}

} // namespace

RecoveryStore RecoveryStore::openIn(const DataDir &dir)
{
    if (!dir.ok())
        return unavailable(dir.error);
    RecoveryStore store = open(dir.path);
    return store.ok() ? std::move(store) : unavailable(store.error());
}

RecoveryStore RecoveryStore::open(const std::string &folder)
{
    RecoveryStore store;
    int newest = 0;
    std::int64_t newestTime = 0;
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        std::optional<std::int64_t> time = lastWriteTime(folder + slotName(slot));
        if (!time || (newest && *time <= newestTime))
            continue;
        if (store.claim(folder, slot)) {
            newest = slot;
            newestTime = *time;
        }
    }
    if (newest && store.load())
        return store;
    store.claimFresh(folder);
    return store;
}

RecoveryStore RecoveryStore::openFresh(const std::string &folder)
{
    RecoveryStore store;
    store.claimFresh(folder);
    return store;
}

// Holds the first slot that has no file yet; false, with the error set and
// nothing held, when every slot is taken.
bool RecoveryStore::claimFresh(const std::string &folder)
{
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        if (!exists(folder + slotName(slot)) && claim(folder, slot))
            return true;
    }
    lock_ = FileLock();
    error_ = "every recovery file in " + folder + " is in use";
    return false;
}

RecoveryStore RecoveryStore::unavailable(std::string reason)
{
    RecoveryStore store;
    store.error_ = std::move(reason);
    return store;
}

// Holds the slot instead of the one held so far, when no editor holds it.
bool RecoveryStore::claim(const std::string &folder, int slot)
{
    std::string lockPath = folder + "." + slotName(slot) + ".lock";
    FileLock lock = FileLock::tryExclusive(lockPath);
    if (!lock.held())
        return false;
    lock_ = std::move(lock);
    lockPath_ = std::move(lockPath);
    slot_ = slot;
    path_ = folder + slotName(slot);
    return true;
}

// Takes the held file's text; a corrupt or unreadable one (not UTF-8, too
// large, not a regular file) is moved aside and the text starts empty.
// False when a bad file could not be moved.
bool RecoveryStore::load()
{
    FileRead file = readRegularFile(path_, kMaxBytes);
    if (file.outcome == FileRead::Missing)
        return true;
    if (file.ok() && CodePage::utf8().toUtf8(file.bytes) == file.bytes) {
        keptText_ = std::move(file.bytes);
        loadLabel();
        return true;
    }
    return moveAside(path_, movedAside_);
}

// Takes the label file's label when its stamp matches the kept text.
void RecoveryStore::loadLabel()
{
    FileRead file = readRegularFile(labelPath(path_), kMaxLabelBytes);
    std::string stamp = labelStamp(keptText_);
    if (file.ok() && file.bytes.compare(0, stamp.size(), stamp) == 0)
        keptLabel_ = file.bytes.substr(stamp.size());
}

bool RecoveryStore::save(std::string_view text, std::string_view label, std::string &error) const
{
    if (!ok()) {
        error = error_;
        return false;
    }
    if (text.size() > kMaxBytes) {
        error = "the text is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return false;
    }
    if (label.size() > kMaxLabelBytes / 2) {
        error = "the label is too long";
        return false;
    }
    bool labelled = label.empty() ? removeFile(labelPath(path_), error)
                                  : writeFileAtomically(labelPath(path_), labelStamp(text) + std::string(label), error);
    return labelled && writeFileAtomically(path_, text, error);
}

bool RecoveryStore::discard(std::string &error) const
{
    if (!ok()) {
        error = error_;
        return false;
    }
    std::error_code code;
    std::filesystem::remove_all(std::filesystem::path(samplesFolder(path_)), code);
    if (code)
        error = code.message();
    return !code && removeFile(labelPath(path_), error) && removeFile(path_, error) && removeFile(lockPath_, error);
}

bool RecoveryStore::first() const
{
    return ok() && slot_ == 1;
}

} // namespace lanque
