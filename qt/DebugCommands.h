#pragma once

#include "DebugController.h"
#include "DebugMarks.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;
class DebugPanels;
class MainWindow;
class ProblemList;

// The 调试 menu of the Qt window: forwards each command to the shared
// DebugController, compiles as 编译运行 does, and draws the controller's
// view: the marks in the edit box, the panels, the notice, the text
// read-only while a session is on. A click in the debugger's margin
// toggles a breakpoint as F9 does on the caret's line.
class DebugCommands : public QObject {
    Q_OBJECT

public:
    DebugCommands(MainWindow *window, CodeStyleEdit *editBox, CodeColorizer &colorizer, ProblemList *problems);

    // Binds the marks to the edit box once it is set up, kept with its text.
    void attach(KeptMarks &kept);
    void startOrContinue();
    void stepOver() { forward(controller_.stepOver()); }
    void stepInto() { forward(controller_.stepInto()); }
    void stepOut() { forward(controller_.stepOut()); }
    void runToCursor();
    void stopDebugging();
    void toggleBreakpoint();
    void toggleBreakpointAt(int line);

    DebugController &controller() { return controller_; }
    DebugPanels *panels();
    const DebugMarks &marks() const { return marks_; }

    // The terminal the program's console opens in.
    std::function<TerminalChoice()> terminal;

signals:
    // The view was drawn again (a stop, a session's start or end).
    void viewChanged();
    // Starting failed with the message shown to the user.
    void failed(const QString &message);

private:
    bool compile();
    void forward(bool sent);
    void poll();
    void draw();
    void fail(const QString &message);

    MainWindow *window_;
    CodeStyleEdit *editBox_;
    CodeColorizer &colorizer_;
    ProblemList *problems_;
    DebugPanels *panels_ = nullptr;
    DebugController controller_;
    DebugMarks marks_;
    QTimer timer_;   // polls the controller while a session is on
};

} // namespace lanque
