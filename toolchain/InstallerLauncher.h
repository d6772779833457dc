#pragma once

#include "ChildProcess.h"
#include "Terminal.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

namespace lanque {

// Writes the carried installer to the private temporary folder and starts
// it in a console without waiting; each call starts one more. When the file
// cannot be written (or this build carries none) nothing is started and
// failed() says why.
class InstallerLauncher : public QObject {
    Q_OBJECT

public:
    explicit InstallerLauncher(QObject *parent = nullptr);

    bool start(const TerminalChoice &terminal);

signals:
    void failed(const QString &message);

private:
    void reap();

    std::vector<ChildProcess> running_;   // waited for, so none lingers as a zombie
    QTimer reaper_;
};

} // namespace lanque
