#include "EditorFont.h"

#include "NumberText.h"
#include "Settings.h"

#include <algorithm>

namespace lanque {

EditorFont EditorFont::read(const std::string &iniPath, const CodePage &page)
{
    Settings settings(iniPath);
    EditorFont font;
    if (!settings.warning().empty())
        font.warnings.push_back(settings.warning());
    int size = readLeadingNumber(settings.value("font", "size", "15"), page);
    font.size = std::clamp(size, kMinSize, kMaxSize);
    if (font.size != size)
        font.warnings.push_back("set.ini: font size " + std::to_string(size) + " is out of range; using " +
                                std::to_string(font.size));
    font.face = settings.value("font", "font", page.fromUtf8("黑体"));
    return font;
}

} // namespace lanque
