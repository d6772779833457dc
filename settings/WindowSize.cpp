/*
 * Restores and stores the main window's size through the user's ini file. The two directions treat
 * bad numbers differently: reading discards them, while saving clamps them, so what is saved
 * passes the range check when read.
 */
#include "WindowSize.h"

#include "FileRead.h"
#include "IniText.h"
#include "NumberText.h"
#include "Settings.h"

#include <algorithm>

namespace lanque {

WindowSize WindowSize::read(const std::vector<std::string> &iniPaths, const CodePage &page)
{
    Settings settings(iniPaths);
    int width = readLeadingNumber(settings.value("window", "width", "0"), page);
    int height = readLeadingNumber(settings.value("window", "height", "0"), page);
    // One bad side discards both: 1000 by 100 gives 0 by 0, for which kept() is false.
    if (width < kMinWidth || width > kMax || height < kMinHeight || height > kMax)
        return {};
    return {width, height};
}

FileWrite WindowSize::save(const std::string &userIniPath, int width, int height, const CodePage &page)
{
    FileRead file = readRegularFile(userIniPath, Settings::kMaxBytes);
    if (!file.ok() && file.outcome != FileRead::Missing)
        return {FileWrite::Other, file.error};
    std::string w = std::to_string(std::clamp(width, kMinWidth, kMax));
    std::string h = std::to_string(std::clamp(height, kMinHeight, kMax));
    // The inner call sets the width and the outer one sets the height in its result, so both reach
    // the file in one replacement.
    std::string text = withIniValueIn(withIniValueIn(file.bytes, "window", "width", w, page), "window", "height", h, page);
    std::string error;
    size_t slash = userIniPath.find_last_of("/\\");
    if (slash != std::string::npos && !makeFolders(userIniPath.substr(0, slash), error))
        return {FileWrite::NoFolder, error};
    return replaceFileContents(userIniPath, text);
}

} // namespace lanque
