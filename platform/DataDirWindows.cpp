// Windows form: the per-user application data folder (%APPDATA%\lanque\).
#include "DataDir.h"
#include "WindowsText.h"

#include <shlobj.h>
#include <windows.h>

namespace lanque {

namespace {

// The per-user application data folder's lanque folder; empty when the
// system names none.
std::wstring lanqueAppData(DWORD flags, REFKNOWNFOLDERID which = FOLDERID_RoamingAppData)
{
    PWSTR base = nullptr;
    if (FAILED(SHGetKnownFolderPath(which, flags, nullptr, &base)))
        return {};
    std::wstring folder = std::wstring(base) + L"\\lanque";
    CoTaskMemFree(base);
    return folder;
}

// The known folder's lanque folder, created when missing; `name` names
// the known folder in the error.
DataDir createdFolder(REFKNOWNFOLDERID which, const std::string &name)
{
    std::wstring folder = lanqueAppData(KF_FLAG_CREATE, which);
    if (folder.empty())
        return {{}, "cannot find the " + name + " folder"};
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {{}, "cannot create the lanque folder in the " + name + " folder"};
    return {windows::ansiFromWide(folder) + "\\", {}};
}

} // namespace

DataDir userDataDir()
{
    return createdFolder(FOLDERID_RoamingAppData, "application data");
}

DataDir userCacheDir()
{
    return createdFolder(FOLDERID_LocalAppData, "local application data");
}

std::string userSettingsFile()
{
    std::wstring folder = lanqueAppData(0);
    return folder.empty() ? std::string() : windows::ansiFromWide(folder) + "\\set.ini";
}

} // namespace lanque
