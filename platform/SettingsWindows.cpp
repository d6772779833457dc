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

// A file passed over leaves path_ empty: every key is then absent.
Settings::Settings(const std::string &path)
{
    FileRead file = readRegularFile(path, kMaxBytes);
    if (file.ok())
        path_ = path;
    else if (file.outcome != FileRead::Missing)
        warning_ = path + " is ignored: " + file.error;
}

Settings::~Settings() = default;

std::string Settings::value(const std::string &section, const std::string &key,
                            const std::string &defaultValue) const
{
    std::wstring value = query(path_, section, key);
    return value == kAbsent ? defaultValue : windows::ansiFromWide(value);
}

bool Settings::has(const std::string &section, const std::string &key) const
{
    return query(path_, section, key) != kAbsent;
}

} // namespace lanque
