// The layered look-up both forms share: the last file holding a key wins.
#include "Settings.h"

namespace lanque {

std::string Settings::value(const std::string &section, const std::string &key,
                            const std::string &defaultValue) const
{
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        bool found = false;
        std::string value = layerValue(*layer, section, key, found);
        if (found)
            return value;
    }
    return defaultValue;
}

bool Settings::has(const std::string &section, const std::string &key) const
{
    for (const Layer &layer : layers_) {
        bool found = false;
        layerValue(layer, section, key, found);
        if (found)
            return true;
    }
    return false;
}

} // namespace lanque
