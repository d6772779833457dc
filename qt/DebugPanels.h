#pragma once

#include "DebugView.h"

#include <QObject>

#include <functional>

class QDockWidget;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QTreeWidget;

namespace lanque {

// The debugger's panels as docks of the main window: 变量 (a tree of names
// and values, changed values in red), 监视 (expressions the student adds
// and removes) and 调用栈 (the frames; a click selects one). They only
// draw a DebugView and pass the student's choices on.
class DebugPanels : public QObject {
    Q_OBJECT

public:
    explicit DebugPanels(QMainWindow *window);

    void show(const DebugView &view);
    void setVisible(bool visible);

    QTreeWidget *variables() const { return variables_; }
    QTreeWidget *watches() const { return watches_; }
    QListWidget *frames() const { return frames_; }
    QLineEdit *watchInput() const { return watchInput_; }

    std::function<void(int level)> onFrameChosen;
    std::function<void(const std::string &expression)> onWatchAdded;
    std::function<void(size_t index)> onWatchRemoved;

private:
    QDockWidget *dock(QMainWindow *window, const QString &title, QWidget *content, Qt::DockWidgetArea area);
    QWidget *buildWatchPanel();
    void addWatch();
    void removeWatch();

    QTreeWidget *variables_ = nullptr;
    QTreeWidget *watches_ = nullptr;
    QListWidget *frames_ = nullptr;
    QLineEdit *watchInput_ = nullptr;
    std::vector<QDockWidget *> docks_;
    bool drawing_ = false;
};

} // namespace lanque
