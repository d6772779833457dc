#pragma once

#include "ChildProcess.h"
#include "RunPlan.h"
#include "Terminal.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace lanque {

// Carries out compile-and-run without blocking the window: writes the
// source and the compile script, runs it in a console and, once it has
// ended, writes and runs the run script. One run at a time. A file that
// cannot be written or a script that cannot be started stops the run with a
// message; nothing stale is run. Closing the editor mid-run leaves the
// console to finish by itself.
class RunLauncher : public QObject {
    Q_OBJECT

public:
    explicit RunLauncher(QObject *parent = nullptr);

    bool busy() const { return busy_; }
    // Starts a run for the source text (bytes in the code page), showing the
    // scripts through `terminal`. False when a run is under way or a step
    // failed before anything was started.
    bool start(const std::string &source, const TerminalChoice &terminal);

signals:
    void failed(const QString &message);
    // The compile script has ended; g++'s output is in the log file.
    void compileEnded(const QString &logPath);
    void finished();

private:
    bool prepare(const std::string &source);
    bool writeFile(const std::string &path, const std::string &bytes, unsigned mode);
    bool launch(const std::vector<std::string> &command, std::function<void()> then);
    void runProgram();
    void poll();
    void stop(const QString &message);

    RunPlan plan_;
    TerminalChoice terminal_;
    ChildProcess child_;
    std::function<void()> then_;
    QTimer timer_;
    bool busy_ = false;
};

} // namespace lanque
