/*
 * Connects the edit box's events to the live checker and the checker's rows to the problem list.
 * After each event or poll, follow() compares the checker's busy state with ticking_ and starts or
 * stops the window's timer, so polling lasts just as long as there is work.
 */
#include "LiveCheck.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DataDir.h"
#include "ProblemList.h"

#include <Scintilla.h>

namespace lanque {

LiveCheck::LiveCheck(CodeStyleEdit &editBox, CodeColorizer &colorizer, ProblemList &problems,
                     std::function<void()> shown)
    : editBox_(editBox),
      checker_(EditorLink{}, colorizer.codePage(), [&colorizer] { return colorizer.GetAllText(); },
               userCacheDir().path)
{
    checker_.setOnRows([&problems, shown](const std::vector<Diagnostic> &rows) {
        problems.showDiagnostics(rows);
        shown();
    });
}

// The window's own handlers of an update and of the save point run first.
void LiveCheck::attach(HWND window)
{
    window_ = window;
    checker_.setEditor(editBox_.link());
    editBox_.textModified.push_back([this](int position, int type, int, int) {
        checker_.notifyModified(position, type);
        follow();
    });
    // The earlier handler is moved into the new one, so both run. A handler assigned after
    // attach() would replace the pair and cut the checker off.
    auto updated = std::move(editBox_.updated);
    editBox_.updated = [this, updated] {
        if (updated)
            updated();
        checker_.updated();
        follow();
    };
    auto savePoint = std::move(editBox_.savePointChanged);
    editBox_.savePointChanged = [this, savePoint] {
        if (savePoint)
            savePoint();
        // The event comes both on reaching and on leaving the save point; an unmodified text means
        // it was reached.
        if (!editBox_.send(SCI_GETMODIFY))
            checker_.stored();
        follow();
    };
}

void LiveCheck::timerFired()
{
    checker_.poll();
    follow();
}

void LiveCheck::follow()
{
    bool busy = checker_.busy();
    if (busy == ticking_ || !window_)
        return;
    if (busy)
        SetTimer(window_, kTimer, LiveChecker::kPollMs, nullptr);
    else
        KillTimer(window_, kTimer);
    ticking_ = busy;
}

} // namespace lanque
