#pragma once

#include <memory>
#include <string>

class INIReader;

namespace lanque {

// Read-only view of one INI file. Section and key names match without regard
// to case; a missing or unreadable file, section or key gives the default.
class Settings {
public:
    explicit Settings(const std::string &path);
    ~Settings();

    std::string value(const std::string &section, const std::string &key,
                      const std::string &defaultValue) const;
    // Whether the key is present at all (an empty value counts as present).
    bool has(const std::string &section, const std::string &key) const;

private:
    std::unique_ptr<INIReader> reader_;
    std::string path_;   // Windows: the system reads the file on each query
};

} // namespace lanque
