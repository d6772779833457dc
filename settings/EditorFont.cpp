/*
 * Loads the editor's font from a list of ini files and writes a chosen one back to the user's own.
 * Reading gathers warnings instead of failing, so the caller gets a usable size whatever the files
 * hold. Saving edits the existing text in memory, replaces the file once, then runs the reader on
 * the result to check it.
 */
#include "EditorFont.h"

#include "FileRead.h"
#include "IniText.h"
#include "NumberText.h"
#include "Settings.h"

namespace lanque {

EditorFont EditorFont::read(const std::vector<std::string> &iniPaths, const CodePage &page)
{
    Settings settings(iniPaths);
    EditorFont font;
    if (!settings.warning().empty())
        font.warnings.push_back(settings.warning());
    int size = readLeadingNumber(settings.value("font", "size", "15"), page);
    font.size = heldSize(size);
    if (font.size != size)
        font.warnings.push_back("set.ini: font size " + std::to_string(size) + " is out of range; using " +
                                std::to_string(font.size));
    font.face = settings.value("font", "font", page.fromUtf8("黑体"));
    return font;
}

FileWrite EditorFont::save(const std::string &userIniPath, const std::string &face, int size, const CodePage &page)
{
    FileRead file = readRegularFile(userIniPath, Settings::kMaxBytes);
    // Going on after any other failure would replace a file whose contents were never seen.
    if (!file.ok() && file.outcome != FileRead::Missing)
        return {FileWrite::Other, file.error};
    std::string text = withIniValueIn(file.bytes, "font", "font", face, page);
    text = withIniValueIn(text, "font", "size", std::to_string(heldSize(size)), page);
    std::string error;
    size_t slash = userIniPath.find_last_of("/\\");
    if (slash != std::string::npos && !makeFolders(userIniPath.substr(0, slash), error))
        return {FileWrite::NoFolder, error};
    FileWrite written = replaceFileContents(userIniPath, text);
    // Only the user's file is read back, so another file's keys cannot hide a mismatch. By now the
    // file has been replaced; a mismatch is reported, not undone.
    EditorFont back = read({userIniPath}, page);
    if (written.ok() && (back.face != face || back.size != std::clamp(size, kMinSize, kMaxSize)))
        return {FileWrite::Other, "set.ini does not read back as written"};
    return written;
}

} // namespace lanque
