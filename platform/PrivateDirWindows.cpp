// Windows form: the per-user temporary-files folder is private already.
#include "PrivateDir.h"

#include <windows.h>

namespace lanque {

PrivateDir privateTempDir()
{
    wchar_t buffer[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH)
        return {{}, "cannot find the temporary-files folder"};
    std::wstring wide(buffer, length);
    if (wide.back() != L'\\')
        wide += L'\\';
    int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string path(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, path.data(), size, nullptr, nullptr);
    return {path, {}};
}

} // namespace lanque
