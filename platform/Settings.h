#pragma once

#include <memory>
#include <string>

class INIReader;

namespace lanque {

// Read-only view of one INI file. Section and key names match without regard
// to case; a missing or unreadable file, section or key gives the default.
// Only a regular file of at most kMaxBytes is read, without ever blocking: a
// FIFO, a device or a huge file is passed over with a warning.
class Settings {
public:
    static constexpr size_t kMaxBytes = 1u << 20;

    explicit Settings(const std::string &path);
    ~Settings();

    std::string value(const std::string &section, const std::string &key,
                      const std::string &defaultValue) const;
    // Whether the key is present at all (an empty value counts as present).
    bool has(const std::string &section, const std::string &key) const;
    // Why the file was passed over, for the user; empty when it was read or
    // simply is not there.
    const std::string &warning() const { return warning_; }

private:
    std::unique_ptr<INIReader> reader_;
    std::string warning_;
};

} // namespace lanque
