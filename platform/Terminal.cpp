#include "Terminal.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace lanque {

namespace {

// A terminal program and the command that starts it; each stays in the
// foreground until the command ends. xterm follows the locale, which may
// not be UTF-8 (then Chinese shows as garbage): it is started in UTF-8 mode
// under C.UTF-8 (built into the C library) with the CJK font the editor's
// package recommends (fonts-wqy-zenhei); fontconfig stands in another
// font when that one is missing.
struct KnownTerminal {
    std::string program;
    std::vector<std::string> prefix;
};

const std::vector<KnownTerminal> kKnownTerminals = {
    {"gnome-terminal", {"gnome-terminal", "--wait", "--"}},
    {"konsole", {"konsole", "--separate", "-e"}},
    {"xfce4-terminal", {"xfce4-terminal", "--disable-server", "-x"}},
    {"mate-terminal", {"mate-terminal", "--disable-factory", "-x"}},
    {"x-terminal-emulator", {"x-terminal-emulator", "-e"}},
    {"xterm", {"env", "LC_ALL=C.UTF-8", "xterm", "-u8", "-fa", "WenQuanYi Zen Hei Mono", "-fs", "12", "-e"}},
};

// A folder is searchable (X_OK) but cannot be run.
bool isExecutableFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

TerminalChoice chooseTerminal(const std::optional<std::string> &setting, bool display,
                              const std::function<bool(const std::string &)> &installed)
{
    if (setting)
        return {splitCommand(*setting)};
    if (!display)
        return {};
    for (const auto &terminal : kKnownTerminals) {
        if (installed(terminal.program))
            return {terminal.prefix};
    }
    return {};
}

bool isOnPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (isExecutableFile(folder + "/" + program))
            return true;
        start = end + 1;
    }
    return false;
}

// Windows: every console program gets a console window of its own, so no
// terminal is put before it.
bool haveDisplay()
{
#ifdef _WIN32
    return false;
#endif
    auto set = [](const char *name) { const char *v = std::getenv(name); return v && *v; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::vector<std::string> splitCommand(const std::string &command)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : command) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace lanque
