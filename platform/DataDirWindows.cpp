// Windows form: the per-user application data folder (%APPDATA%\lanque\).
#include "DataDir.h"
#include "WindowsText.h"

#include <shlobj.h>
#include <windows.h>

namespace lanque {

namespace {

// The per-user application data folder's lanque folder; empty when the
// system names none.
std::wstring lanqueAppData(DWORD flags)
{
    PWSTR base = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, flags, nullptr, &base)))
        return {};
    std::wstring folder = std::wstring(base) + L"\\lanque";
    CoTaskMemFree(base);
    return folder;
}

} // namespace

DataDir userDataDir()
{
    std::wstring folder = lanqueAppData(KF_FLAG_CREATE);
    if (folder.empty())
        return {{}, "cannot find the application data folder"};
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {{}, "cannot create the lanque folder in the application data folder"};
    return {windows::ansiFromWide(folder) + "\\", {}};
}

std::string userSettingsFile()
{
    std::wstring folder = lanqueAppData(0);
    return folder.empty() ? std::string() : windows::ansiFromWide(folder) + "\\set.ini";
}

} // namespace lanque
