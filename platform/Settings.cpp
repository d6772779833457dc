#include "Settings.h"

#include "FileRead.h"

#include <INIReader.h>

namespace lanque {

Settings::Settings(const std::string &path)
{
    FileRead file = readRegularFile(path, kMaxBytes);
    if (!file.ok())
        file.bytes.clear();
    if (!file.ok() && file.outcome != FileRead::Missing)
        warning_ = path + " is ignored: " + file.error;
    reader_ = std::make_unique<INIReader>(file.bytes.data(), file.bytes.size());
}

Settings::~Settings() = default;

std::string Settings::value(const std::string &section, const std::string &key,
                            const std::string &defaultValue) const
{
    if (reader_->ParseError() < 0)
        return defaultValue;
    return reader_->Get(section, key, defaultValue);
}

bool Settings::has(const std::string &section, const std::string &key) const
{
    return reader_->ParseError() >= 0 && reader_->HasValue(section, key);
}

} // namespace lanque
