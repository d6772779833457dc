#include "LaunchSteps.h"

#include "Files.h"
#include "PrivateDir.h"

#include <QCoreApplication>

namespace lanque::launch {

namespace {

QString fromBytes(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QString tr(const char *text)
{
    return QCoreApplication::translate("lanque::launch", text);
}

} // namespace

bool privateFolder(std::string &path, QString &problem)
{
    PrivateDir dir = privateTempDir();
    if (!dir.ok())
        problem = tr("无法使用临时文件夹：%1").arg(fromBytes(dir.error));
    path = dir.path;
    return dir.ok();
}

bool writeFresh(const std::string &path, std::string_view bytes, unsigned mode, QString &problem)
{
    std::string error;
    if (removeFile(path, error) && writeWholeFile(path, bytes, mode, error))
        return true;
    problem = tr("无法写入 %1：%2").arg(fromBytes(path), fromBytes(error));
    return false;
}

bool removeOld(const std::string &path, QString &problem)
{
    std::string error;
    if (removeFile(path, error))
        return true;
    problem = tr("无法删除 %1：%2").arg(fromBytes(path), fromBytes(error));
    return false;
}

ChildProcess startShown(const TerminalChoice &terminal, const std::vector<std::string> &command,
                        const std::string &shownName, QString &problem)
{
    std::vector<std::string> argv = terminal.prefix;
    argv.insert(argv.end(), command.begin(), command.end());
    ChildProcess child = ChildProcess::start(argv);
    if (!child.started())
        problem = tr("无法启动 %1：%2").arg(fromBytes(shownName), fromBytes(child.error()));
    return child;
}

} // namespace lanque::launch
