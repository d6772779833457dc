/*
 * Reads the sample settings from the ini files, falling back to the defaults of SampleSettings,
 * and converts a problem's own time limit to whole milliseconds.
 */
#include "SampleSettings.h"

#include "NumberText.h"
#include "Settings.h"

#include <cmath>

namespace lanque {

namespace {

// A value outside 1 to most gives the fallback and is not cut to most: port 70000 becomes 10045.
int positive(const Settings &settings, const char *key, int fallback, int most)
{
    int value = readLeadingNumber(settings.value("samples", key, ""), CodePage::utf8());
    return value > 0 && value <= most ? value : fallback;
}

} // namespace

SampleSettings sampleSettingsFrom(const std::vector<std::string> &iniPaths)
{
    Settings settings(iniPaths);
    SampleSettings result;
    result.timeMs = positive(settings, "time", result.timeMs, kMostCaseTimeMs);
    result.outputKb = positive(settings, "output", result.outputKb, 1 << 20);
    result.port = positive(settings, "port", result.port, 65535);
    result.listen = settings.value("samples", "listen", "1") != "0";
    return result;
}

std::optional<int> caseTimeLimit(double ms)
{
    if (!(ms > 0))   // NaN too
        return std::nullopt;
    // Compared as a double first, so a huge limit never reaches the cast; 0.2 becomes 1.
    return ms >= kMostCaseTimeMs ? kMostCaseTimeMs : static_cast<int>(std::ceil(ms));
}

} // namespace lanque
