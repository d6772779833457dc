#include "InstallerLauncher.h"

#include "Files.h"
#include "InstallerImage.h"
#include "InstallerPlan.h"
#include "PrivateDir.h"

#include <algorithm>

namespace lanque {

namespace {

constexpr int kReapMs = 1000;

QString fromBytes(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

InstallerLauncher::InstallerLauncher(QObject *parent) : QObject(parent)
{
    reaper_.setInterval(kReapMs);
    connect(&reaper_, &QTimer::timeout, this, &InstallerLauncher::reap);
}

bool InstallerLauncher::start(const TerminalChoice &terminal)
{
    if (installerImage().empty()) {
        emit failed(tr("此版本没有附带安装程序。"));
        return false;
    }
    PrivateDir dir = privateTempDir();
    if (!dir.ok()) {
        emit failed(tr("无法使用临时文件夹：%1").arg(fromBytes(dir.error)));
        return false;
    }
    InstallerPlan plan = makeInstallerPlan(dir.path, ScriptForm::Posix);
    std::string error;
    if (!removeFile(plan.path, error) || !writeWholeFile(plan.path, installerImage(), 0700, error)) {
        emit failed(tr("无法写入 %1：%2").arg(fromBytes(plan.path), fromBytes(error)));
        return false;
    }
    std::vector<std::string> argv = terminal.prefix;
    argv.insert(argv.end(), plan.command.begin(), plan.command.end());
    ChildProcess child = ChildProcess::start(argv);
    if (!child.started()) {
        emit failed(tr("无法启动 %1：%2").arg(fromBytes(plan.path), fromBytes(child.error())));
        return false;
    }
    running_.push_back(child);
    reaper_.start();
    return true;
}

void InstallerLauncher::reap()
{
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](ChildProcess &c) { return c.poll().has_value(); }),
                   running_.end());
    if (running_.empty())
        reaper_.stop();
}

} // namespace lanque
