#include "DataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace lanque {

namespace {

// mkdir -p with mode 0700 for what it creates.
bool makeFolders(const std::string &path, std::string &error)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

DataDir userDataDir()
{
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    std::string base;
    if (dataHome && *dataHome == '/')
        base = dataHome;
    else if (home && *home)
        base = std::string(home) + "/.local/share";
    else
        return {{}, "neither XDG_DATA_HOME nor HOME is set"};
    std::string path = base + "/lanque";
    std::string error;
    if (!makeFolders(path, error))
        return {{}, error};
    return {path + "/", {}};
}

} // namespace lanque
