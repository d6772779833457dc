// POSIX form: PATH needs no refreshing.
#include "SearchPath.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

void refreshSearchPath() {}

namespace {

// Requires a regular file because the execute bit on a directory only means it may be searched;
// stat follows symbolic links, so a link to a program counts.
bool isRunnable(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string findOnSearchPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // With "/usr/bin:" the loop runs twice, for /usr/bin and then for the empty last entry, tried
    // as "."; an unset PATH gets no round.
    for (bool more = path != nullptr; more;) {
        size_t end = rest.find(':');
        more = end != std::string_view::npos;
        std::string folder(rest.substr(0, end));
        rest = more ? rest.substr(end + 1) : std::string_view();
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (isRunnable(candidate))
            return candidate;
    }
    return {};
}

} // namespace lanque
