// Windows form: the per-user application data folder (%APPDATA%\lanque\).
#include "DataDir.h"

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
    int size = WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string path(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, path.data(), size, nullptr, nullptr);
    return {path + "\\", {}};
}

} // namespace lanque
