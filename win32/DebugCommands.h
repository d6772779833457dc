#pragma once

#include "DebugController.h"
#include "DebugMarks.h"
#include "DebugPanels.h"

#include <functional>
#include <string>

namespace lanque {

class CodeColorizer;
class MainWindow;

// The 调试 menu of the Win32 window: forwards each command to the shared
// DebugController, compiles as the other commands do (runCompiler), and
// draws the controller's view: the marks in the edit box, the panels, the
// notice, the text read-only while a session is on. A click in the
// debugger's margin toggles a breakpoint as F9 does on the caret's line.
class DebugCommands {
public:
    static constexpr UINT_PTR kTimer = 1;   // on the panels' window

    DebugCommands(MainWindow &window, CodeColorizer &colorizer);

    // Creates the panels and binds the marks to the edit box.
    bool create();
    // Binds the marks to the edit box, kept with its text.
    void attach(KeptMarks &kept);
    void startOrContinue();
    void stepOver() { forward(controller_.stepOver()); }
    void stepInto() { forward(controller_.stepInto()); }
    void stepOut() { forward(controller_.stepOut()); }
    void runToCursor() { forward(controller_.runToLine(caretLine())); }
    void stopDebugging();
    void toggleBreakpoint() { toggleBreakpointAt(caretLine()); }
    void toggleBreakpointAt(int line);

    DebugController &controller() { return controller_; }
    const DebugPanels &panels() const { return panels_; }
    const DebugMarks &marks() const { return marks_; }

private:
    bool compile();
    int caretLine();
    void forward(bool sent);
    void poll();
    void draw();

    MainWindow &window_;
    CodeColorizer &colorizer_;
    DebugController controller_;
    DebugPanels panels_;
    DebugMarks marks_;
};

} // namespace lanque
