#include "RunLauncher.h"

#include "Files.h"
#include "PrivateDir.h"

namespace lanque {

namespace {

constexpr int kPollMs = 50;

QString fromBytes(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

RunLauncher::RunLauncher(QObject *parent) : QObject(parent)
{
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &RunLauncher::poll);
}

bool RunLauncher::start(const std::string &source, const TerminalChoice &terminal)
{
    if (busy_)
        return false;
    busy_ = true;
    terminal_ = terminal;
    if (!prepare(source))
        return false;
    return launch(plan_.compileCommand, [this] { runProgram(); });
}

// The source, no program left from an earlier run, and the compile script.
bool RunLauncher::prepare(const std::string &source)
{
    PrivateDir dir = privateTempDir();
    if (!dir.ok()) {
        stop(tr("无法使用临时文件夹：%1").arg(fromBytes(dir.error)));
        return false;
    }
    plan_ = makeRunPlan(dir.path, ScriptForm::Posix);
    if (!writeFile(plan_.sourcePath, source, 0600))
        return false;
    std::string error;
    if (!removeFile(plan_.programPath, error)) {
        stop(tr("无法删除 %1：%2").arg(fromBytes(plan_.programPath), fromBytes(error)));
        return false;
    }
    return writeFile(plan_.compileScriptPath, plan_.compileScript, 0700);
}

bool RunLauncher::writeFile(const std::string &path, const std::string &bytes, unsigned mode)
{
    std::string error;
    if (removeFile(path, error) && writeWholeFile(path, bytes, mode, error))
        return true;
    stop(tr("无法写入 %1：%2").arg(fromBytes(path), fromBytes(error)));
    return false;
}

bool RunLauncher::launch(const std::vector<std::string> &command, std::function<void()> then)
{
    std::vector<std::string> argv = terminal_.prefix;
    argv.insert(argv.end(), command.begin(), command.end());
    child_ = ChildProcess::start(argv);
    if (!child_.started()) {
        stop(tr("无法启动 %1：%2").arg(fromBytes(command.back()), fromBytes(child_.error())));
        return false;
    }
    then_ = std::move(then);
    timer_.start();
    return true;
}

void RunLauncher::runProgram()
{
    if (writeFile(plan_.runScriptPath, plan_.runScript, 0700))
        launch(plan_.runCommand, [this] {
            busy_ = false;
            emit finished();
        });
}

void RunLauncher::poll()
{
    if (!child_.poll())
        return;
    timer_.stop();
    auto then = std::move(then_);
    then_ = nullptr;
    then();
}

void RunLauncher::stop(const QString &message)
{
    timer_.stop();
    busy_ = false;
    emit failed(message);
}

} // namespace lanque
