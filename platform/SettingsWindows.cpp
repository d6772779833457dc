// Windows form: the system's own INI reader (GetPrivateProfileStringW), so a
// file saved by Notepad in the ANSI code page or as UTF-16 reads correctly.
// Values come back in the ANSI code page. As in the POSIX form, only a
// regular file of at most kMaxBytes is read.
// Limitation: a UTF-8 file without a byte-order mark is read as ANSI text.
#include "Settings.h"
#include "FileRead.h"
#include "WindowsText.h"

#include <windows.h>

// The POSIX form's parser, never made here; complete so the member's
// deleter compiles.
class INIReader {};

namespace lanque {

namespace {

constexpr DWORD kMaxValue = 4096;
const wchar_t kAbsent[] = L"\x1\x2lanque-absent\x2\x1";

// The value, or kAbsent when the file, section or key is not there. A bare
// file name would be looked for in the Windows folder: make it full.
std::wstring query(const std::string &path, const std::string &section, const std::string &key)
{
    if (path.empty())
        return kAbsent;
    std::wstring name = windows::wideFromAnsi(path);
    wchar_t full[MAX_PATH * 2];
    DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH * 2, full, nullptr);
    if (length && length < MAX_PATH * 2)
        name.assign(full, length);
    std::wstring value(kMaxValue, L'\0');
    DWORD got = GetPrivateProfileStringW(windows::wideFromAnsi(section).c_str(), windows::wideFromAnsi(key).c_str(),
                                         kAbsent, value.data(), kMaxValue, name.c_str());
    value.resize(got);
    return value;
}

} // namespace

// A file passed over keeps an empty path: every key is then absent.
Settings::Settings(const std::vector<std::string> &paths)
{
    for (const std::string &path : paths)
        addFile(path);
}

void Settings::addFile(const std::string &path)
{
    FileRead file = readRegularFile(path, kMaxBytes);
    Layer layer;
    if (file.ok())
        layer.path = path;
    else if (file.outcome != FileRead::Missing)
        warning_ += (warning_.empty() ? "" : "\n") + path + " is ignored: " + file.error;
    layers_.push_back(std::move(layer));
}

Settings::~Settings() = default;

std::string Settings::layerValue(const Layer &layer, const std::string &section, const std::string &key,
                                 bool &found) const
{
    std::wstring value = query(layer.path, section, key);
    found = value != kAbsent;
    return found ? windows::ansiFromWide(value) : std::string();
}

} // namespace lanque
