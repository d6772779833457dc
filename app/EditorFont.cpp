/*
 * Fills a font record from two settings, each with a fallback.
 */
#include "EditorFont.h"

#include "NumberText.h"
#include "Settings.h"

namespace lanque {

EditorFont EditorFont::read(const std::string &iniPath, const CodePage &page)
{
    Settings settings(iniPath);
    EditorFont font;
    font.size = readLeadingNumber(settings.value("font", "size", "15"), page);
    // The default is converted so that it too is code page text.
    font.face = settings.value("font", "font", page.fromUtf8("黑体"));
    return font;
}

} // namespace lanque
