#include "RunLauncher.h"

#include "LaunchSteps.h"

namespace lanque {

namespace {
constexpr int kPollMs = 50;
}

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
    QString problem;
    std::string folder;
    bool ok = launch::privateFolder(folder, problem);
    if (ok) {
        plan_ = makeRunPlan(folder, kNativeForm);
        ok = launch::writeFresh(plan_.sourcePath, source, 0600, problem) &&
             launch::removeOld(plan_.programPath, problem) &&
             launch::writeFresh(plan_.compileScriptPath, plan_.compileScript, 0700, problem);
    }
    if (!ok)
        stop(problem);
    return ok;
}

bool RunLauncher::launch(const std::vector<std::string> &command, std::function<void()> then)
{
    QString problem;
    child_ = launch::startShown(terminal_, command, command.back(), problem);
    if (!child_.started()) {
        stop(problem);
        return false;
    }
    then_ = std::move(then);
    timer_.start();
    return true;
}

void RunLauncher::runProgram()
{
    emit compileEnded(QString::fromLocal8Bit(plan_.logPath));
    QString problem;
    if (!launch::writeFresh(plan_.runScriptPath, plan_.runScript, 0700, problem)) {
        stop(problem);
        return;
    }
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
