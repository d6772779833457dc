#include "DataDir.h"
#include "Files.h"

#include <cstdlib>

namespace lanque {

namespace {

// An XDG base folder: the variable when it holds an absolute path (a
// relative one is ignored, as the standard asks), else HOME + fallback;
// empty when neither is usable.
std::string xdgFolder(const char *variable, const char *fallback)
{
    const char *value = std::getenv(variable);
    const char *home = std::getenv("HOME");
    if (value && *value == '/')
        return value;
    if (home && *home)
        return std::string(home) + fallback;
    return {};
}

// The variable's (or the fallback's) lanque folder, created when missing.
DataDir lanqueFolder(const char *variable, const char *fallback)
{
    std::string base = xdgFolder(variable, fallback);
    if (base.empty())
        return {{}, std::string("neither ") + variable + " nor HOME is set"};
    std::string path = base + "/lanque";
    std::string error;
    if (!makeFolders(path, error))
        return {{}, error};
    return {path + "/", {}};
}

} // namespace

DataDir userDataDir()
{
    return lanqueFolder("XDG_DATA_HOME", "/.local/share");
}

DataDir userCacheDir()
{
    return lanqueFolder("XDG_CACHE_HOME", "/.cache");
}

std::string userSettingsFile()
{
    std::string base = xdgFolder("XDG_CONFIG_HOME", "/.config");
    return base.empty() ? std::string() : base + "/lanque/set.ini";
}

} // namespace lanque
