#include "Terminal.h"

#include <cstdlib>
#include <filesystem>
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

const KnownTerminal kXterm = {"xterm", {"env", "LC_ALL=C.UTF-8", "xterm", "-u8", "-fa", "WenQuanYi Zen Hei Mono",
                                         "-fs", "12", "-e"}};

const std::vector<KnownTerminal> kKnownTerminals = {
    {"gnome-terminal", {"gnome-terminal", "--wait", "--"}},
    {"konsole", {"konsole", "--separate", "-e"}},
    {"xfce4-terminal", {"xfce4-terminal", "--disable-server", "-x"}},
    {"mate-terminal", {"mate-terminal", "--disable-factory", "-x"}},
    {"x-terminal-emulator", {"env", "LC_ALL=C.UTF-8", "x-terminal-emulator", "-e"}},
    kXterm,
};

// The program a system's x-terminal-emulator can stand for (Debian's
// alternatives link), by its real file name, and the known terminal that
// shows Chinese in its stead: xterm and its wrappers need the font and the
// UTF-8 mode x-terminal-emulator's plain `-e` would not give them. Another
// terminal runs as x-terminal-emulator in a UTF-8 locale.
const std::vector<std::pair<std::string, std::string>> kAlternativeTargets = {
    {"xterm", "xterm"}, {"uxterm", "xterm"}, {"lxterm", "xterm"}, {"koi8rxterm", "xterm"},
    {"gnome-terminal", "gnome-terminal"}, {"gnome-terminal.wrapper", "gnome-terminal"},
    {"konsole", "konsole"}, {"xfce4-terminal", "xfce4-terminal"}, {"xfce4-terminal.wrapper", "xfce4-terminal"},
    {"mate-terminal", "mate-terminal"}, {"mate-terminal.wrapper", "mate-terminal"},
};

const KnownTerminal *knownTerminal(const std::string &program)
{
    for (const KnownTerminal &terminal : kKnownTerminals)
        if (terminal.program == program)
            return &terminal;
    return nullptr;
}

// The known terminal x-terminal-emulator really is, else itself.
const KnownTerminal &resolved(const KnownTerminal &terminal, const std::function<std::string(const std::string &)> &realName)
{
    if (terminal.program != "x-terminal-emulator" || !realName)
        return terminal;
    std::string name = realName(terminal.program);
    for (const auto &[target, known] : kAlternativeTargets)
        if (name == target)
            return *knownTerminal(known);
    return terminal;
}

// A folder is searchable (X_OK) but cannot be run.
bool isExecutableFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

TerminalChoice chooseTerminal(const std::optional<std::string> &setting, bool display,
                              const std::function<bool(const std::string &)> &installed,
                              const std::function<std::string(const std::string &)> &realName)
{
    if (setting)
        return {splitCommand(*setting)};
    if (!display)
        return {};
    for (const auto &terminal : kKnownTerminals) {
        if (installed(terminal.program))
            return {resolved(terminal, realName).prefix};
    }
    return {};
}

std::string realProgramName(const std::string &program)
{
    std::string path = pathOf(program);
    std::error_code error;
    std::filesystem::path real = path.empty() ? std::filesystem::path() : std::filesystem::canonical(path, error);
    return error ? std::string() : real.filename().string();
}

std::string pathOf(const std::string &program)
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
            return folder + "/" + program;
        start = end + 1;
    }
    return {};
}

bool isOnPath(const std::string &program)
{
    return !pathOf(program).empty();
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
