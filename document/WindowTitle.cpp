/*
 * Builds the window title from a path's last part, the modified mark and the editor's name.
 */
#include "WindowTitle.h"

#include "FileMessages.h"

namespace lanque {

namespace {
#ifdef _WIN32
constexpr char kSeparators[] = "\\/";
#else
constexpr char kSeparators[] = "/";
#endif
} // namespace

const char kEditorName[] = "蓝鹊牌G++编辑器";

std::string windowTitle(const std::string &path, bool modified)
{
    if (path.empty())
        return kEditorName;
    size_t slash = path.find_last_of(kSeparators);
    // With no separator the whole path is the name; "/tmp/a.cpp" gives "a.cpp".
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return (modified ? "*" : "") + FileMessages::shown(name) + " - " + kEditorName;
}

} // namespace lanque
