#pragma once

#include "PanelTexts.h"
#include "SampleSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QMainWindow;

namespace lanque {

class CodeColorizer;
class FileCommands;
class ProblemList;
class SamplePanel;

// The Qt window's 样例: the shared SampleSession on the window's timer,
// the panel drawn from its model, the panel's buttons answered with the
// clipboard and the edit dialog. The panel is docked in the window when
// it is first shown: a text without cases never builds it.
class SampleCommands : public QObject {
    Q_OBJECT

public:
    SampleCommands(FileCommands &files, CodeColorizer &colorizer, ProblemList &problems,
                   std::function<std::vector<std::string>()> settingsFiles, QMainWindow *window);

    SampleSession &session() { return session_; }
    // The panel, built and docked on the first call.
    SamplePanel *panel();
    // 运行样例 (F6).
    void runSamples();
    // Takes problems from the browser as set.ini says, or on a port of its
    // own (tests: 0 takes a free one).
    void listen();
    void listenOn(int port);
    void choose(PanelAction action);

signals:
    // A message for a box over the window.
    void failed(const QString &message);

private:
    void startPolling();
    void poll();
    void saved(bool ok);
    bool askToRemove(const std::string &question);
    void draw();
    void showNotice(const QString &notice);

    SampleSession session_;
    SamplePanel *panel_ = nullptr;
    QString notice_;   // the listener's notice, kept for a panel not built yet
    ProblemList &problems_;
    std::function<std::vector<std::string>()> settingsFiles_;
    QMainWindow *window_;
    QTimer timer_;
};

} // namespace lanque
