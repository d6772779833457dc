/*
 * Parses each settings file, in the order given, into a layer of its own that is queried
 * separately. An unreadable file still gets a layer, parsed from no text, and adds a warning
 * unless it is merely missing.
 */
#include "Settings.h"

#include "FileRead.h"

#include <INIReader.h>

namespace lanque {

Settings::Settings(const std::vector<std::string> &paths)
{
    for (const std::string &path : paths)
        addFile(path);
}

void Settings::addFile(const std::string &path)
{
    FileRead file = readRegularFile(path, kMaxBytes);
    if (!file.ok())
        file.bytes.clear();
    if (!file.ok() && file.outcome != FileRead::Missing)
        warning_ += (warning_.empty() ? "" : "\n") + path + " is ignored: " + file.error;
    Layer layer;
    layer.reader = std::make_unique<INIReader>(file.bytes.data(), file.bytes.size());
    layer.path = path;
    layers_.push_back(std::move(layer));
}

Settings::~Settings() = default;

std::string Settings::layerValue(const Layer &layer, const std::string &section, const std::string &key,
                                 bool &found) const
{
    // ParseError is positive for a malformed line, so such a file still supplies the values that
    // parsed; found distinguishes an empty value from an absent key.
    found = layer.reader->ParseError() >= 0 && layer.reader->HasValue(section, key);
    return found ? layer.reader->Get(section, key, {}) : std::string();
}

} // namespace lanque
