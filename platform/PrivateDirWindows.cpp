// Windows form: the per-user temporary-files folder is private already.
#include "PrivateDir.h"
#include "WindowsText.h"

#include <windows.h>

namespace lanque {

PrivateDir privateTempDir()
{
    wchar_t buffer[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH)
        return {{}, "cannot find the temporary-files folder", {}};
    std::wstring wide(buffer, length);
    if (wide.back() != L'\\')
        wide += L'\\';
    return {windows::ansiFromWide(wide), {}, {}};
}

} // namespace lanque
