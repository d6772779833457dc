// Windows form: the per-user application data folder (%APPDATA%\lanque\).
#include "DataDir.h"
#include "WindowsText.h"

#include <shlobj.h>
#include <windows.h>

namespace lanque {

DataDir userDataDir()
{
    PWSTR base = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &base)))
        return {{}, "cannot find the application data folder"};
    std::wstring folder = std::wstring(base) + L"\\lanque";
    CoTaskMemFree(base);
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {{}, "cannot create the lanque folder in the application data folder"};
    return {windows::ansiFromWide(folder) + "\\", {}};
}

} // namespace lanque
