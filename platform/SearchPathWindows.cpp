// Windows form: the registry's Path values and WinGet's package folders.
#include "SearchPath.h"

#include "WindowsText.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

namespace {

// Splits at semicolons and drops empty entries, so "C:\a;;D:\b" gives two folders.
std::vector<std::wstring> splitFolders(const std::wstring &list)
{
    std::vector<std::wstring> folders;
    size_t start = 0;
    while (start <= list.size()) {
        // When no semicolon is left, find returns npos and min cuts it to the list's size; start
        // then passes the size and ends the loop.
        size_t end = std::min(list.find(L';', start), list.size());
        if (end > start)
            folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::wstring expanded(const std::wstring &text)
{
    // The sizing call and the filling call both count the terminating null, so equal results mean
    // the text fitted; otherwise the text is returned unexpanded.
    DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    std::wstring out(length, L'\0');
    if (length == 0 || ExpandEnvironmentStringsW(text.c_str(), out.data(), length) != length)
        return text;
    out.resize(length - 1);
    return out;
}

// A Path value (REG_SZ or REG_EXPAND_SZ) of a registry key; empty when none.
std::wstring registryPath(HKEY root, const wchar_t *key)
{
    DWORD size = 0;
    if (RegGetValueW(root, key, L"Path", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return {};
    // The size is in bytes, hence the division. The stored text may or may not end in a null, so
    // one spare character is added and the value is then cut at its first null.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(root, key, L"Path", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     value.data(), &size) != ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), value.size()));
    return expanded(value);
}

std::wstring variable(const wchar_t *name)
{
    // Unlike the expansion call, a successful fill here returns the length without the null, so it
    // is compared with length - 1. An unset variable gives an empty string.
    DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    std::wstring value(length, L'\0');
    if (length == 0 || GetEnvironmentVariableW(name, value.data(), length) != length - 1)
        return {};
    value.resize(length - 1);
    return value;
}

// Where WinGet unpacks portable packages such as WinLibs: each package
// folder's mingw64\bin, when g++.exe is there.
std::vector<std::wstring> wingetCompilerFolders()
{
    std::wstring packages = variable(L"LOCALAPPDATA") + L"\\Microsoft\\WinGet\\Packages\\";
    std::vector<std::wstring> folders;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((packages + L"BrechtSanders.WinLibs*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return folders;
    do {
        std::wstring bin = packages + found.cFileName + L"\\mingw64\\bin";
        // The wildcard can also match plain files or packages without a compiler; this test drops
        // them.
        if (GetFileAttributesW((bin + L"\\g++.exe").c_str()) != INVALID_FILE_ATTRIBUTES)
            folders.push_back(bin);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return folders;
}

// Makes a key for comparison only: "C:\Tools\" and "c:\tools" both become "c:\tools". A lone
// separator is kept.
std::wstring folded(std::wstring folder)
{
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    std::transform(folder.begin(), folder.end(), folder.begin(), [](wchar_t c) { return std::towlower(c); });
    return folder;
}

// Compares against the growing list, so a folder repeated within the additions is added once, in
// its original spelling.
void addMissing(std::vector<std::wstring> &path, const std::vector<std::wstring> &folders)
{
    for (const std::wstring &folder : folders) {
        bool known = std::any_of(path.begin(), path.end(),
                                 [&](const std::wstring &have) { return folded(have) == folded(folder); });
        if (!known)
            path.push_back(folder);
    }
}

} // namespace

// The current PATH goes first so its folders keep precedence, then the machine's, the user's and
// the compiler folders. Only this process's environment changes, which programs it starts later
// inherit by default.
void refreshSearchPath()
{
    std::vector<std::wstring> path = splitFolders(variable(L"PATH"));
    addMissing(path, splitFolders(registryPath(
                         HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment")));
    addMissing(path, splitFolders(registryPath(HKEY_CURRENT_USER, L"Environment")));
    addMissing(path, wingetCompilerFolders());
    std::wstring joined;
    for (const std::wstring &folder : path)
        joined += (joined.empty() ? L"" : L";") + folder;
    SetEnvironmentVariableW(L"PATH", joined.c_str());
}


std::string findOnSearchPath(const std::string &program)
{
    std::wstring name = windows::wideFromAnsi(program);
    for (const std::wstring &folder : splitFolders(variable(L"PATH"))) {
        // All extensions are tried in one folder before the next, so folder order outranks
        // extension order. The empty extension comes last and lets a name such as "g++.exe" match
        // as given.
        for (const wchar_t *extension : {L".exe", L".com", L".bat", L".cmd", L""}) {
            std::wstring candidate = folder + L"\\" + name + extension;
            DWORD attributes = GetFileAttributesW(candidate.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
                return windows::ansiFromWide(candidate);
        }
    }
    return {};
}

} // namespace lanque
