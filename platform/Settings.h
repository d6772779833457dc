#pragma once

#include <memory>
#include <string>
#include <vector>

class INIReader;

namespace lanque {

// Read-only view of INI files: one, or several where a later file's keys
// win over an earlier one's (the program's set.ini, then the user's). Section and key names match without regard
// to case; a missing or unreadable file, section or key gives the default.
// Only a regular file of at most kMaxBytes is read, without ever blocking: a
// FIFO, a device or a huge file is passed over with a warning.
class Settings {
public:
    static constexpr size_t kMaxBytes = 1u << 20;

    explicit Settings(const std::string &path) : Settings(std::vector<std::string>{path}) {}
    explicit Settings(const std::vector<std::string> &paths);
    ~Settings();

    std::string value(const std::string &section, const std::string &key,
                      const std::string &defaultValue) const;
    // Whether the key is present at all (an empty value counts as present).
    bool has(const std::string &section, const std::string &key) const;
    // Why a file was passed over, for the user (one line per file); empty
    // when every file was read or simply is not there.
    const std::string &warning() const { return warning_; }

private:
    // One file read; Windows: the system reads the file on each query, so
    // only its path is kept (empty when the file was passed over).
    struct Layer {
        std::unique_ptr<INIReader> reader;
        std::string path;
    };
    void addFile(const std::string &path);
    std::string layerValue(const Layer &layer, const std::string &section, const std::string &key,
                           bool &found) const;

    std::vector<Layer> layers_;   // the last one wins
    std::string warning_;
};

} // namespace lanque
