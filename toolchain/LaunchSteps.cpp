/*
 * Wraps file and process calls so that a failure leaves a Chinese sentence in `problem`. Success
 * leaves `problem` untouched, so callers can chain steps with && over one string and find the
 * message of the step that failed.
 */
#include "LaunchSteps.h"

#include "CodePage.h"
#include "Files.h"
#include "PrivateDir.h"

namespace lanque::launch {

namespace {

// Paths and system messages are in the system's code page; messages for
// the user are UTF-8.
std::string shown(const std::string &text)
{
    return CodePage::system().toUtf8(text);
}

} // namespace

bool privateFolder(std::string &path, std::string &problem)
{
    PrivateDir dir = privateTempDir();
    if (!dir.ok())
        problem = "无法使用临时文件夹：" + shown(dir.error);
    // Set on failure too, so callers must go by the result and not by the path.
    path = dir.path;
    return dir.ok();
}

bool writeFresh(const std::string &path, std::string_view bytes, unsigned mode, std::string &problem)
{
    std::string error;
    // Removal comes first so that the mode goes to a new file; if it fails nothing is written, and
    // `error` tells of the removal.
    if (removeFile(path, error) && writeWholeFile(path, bytes, mode, error))
        return true;
    problem = "无法写入 " + shown(path) + "：" + shown(error);
    return false;
}

bool removeOld(const std::string &path, std::string &problem)
{
    std::string error;
    if (removeFile(path, error))
        return true;
    problem = "无法删除 " + shown(path) + "：" + shown(error);
    return false;
}

ChildProcess startAttached(const std::vector<std::string> &command, const std::string &shownName,
                           std::string &problem, const std::string &folder)
{
    ChildProcess child = ChildProcess::startAttached(command, folder);
    if (!child.started())
        problem = "无法启动 " + shown(shownName) + "：" + shown(child.error());
    // Returned even when it did not start: callers test started().
    return child;
}

ChildProcess startShown(const TerminalChoice &terminal, const std::vector<std::string> &command,
                        const std::string &shownName, std::string &problem, const std::string &folder)
{
    std::vector<std::string> argv = terminal.prefix;
    // The prefix must come first: {"xterm", "-e"} and {"/bin/sh", "a.sh"} give `xterm -e /bin/sh
    // a.sh`.
    argv.insert(argv.end(), command.begin(), command.end());
    ChildProcess child = ChildProcess::start(argv, folder);
    if (!child.started())
        problem = "无法启动 " + shown(shownName) + "：" + shown(child.error());
    return child;
}

} // namespace lanque::launch
