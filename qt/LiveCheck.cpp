/*
 * Passes the edit box's events to a LiveChecker and polls it from a timer. Each handler forwards
 * its event first and then calls follow(), which starts or stops the timer by the checker's busy
 * state.
 */
#include "LiveCheck.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "ProblemList.h"

namespace lanque {

LiveCheck::LiveCheck(CodeStyleEdit *editBox, CodeColorizer &colorizer, ProblemList *problems,
                     std::string cacheFolder, QObject *parent)
    : QObject(parent),
      checker_(editBox->link(), colorizer.codePage(), [&colorizer] { return colorizer.GetAllText(); },
               std::move(cacheFolder))
{
    // problems is held as a plain pointer and colorizer by reference, so both must outlive the
    // checker.
    checker_.setOnRows([problems](const std::vector<Diagnostic> &rows) { problems->showDiagnostics(rows); });
    connect(editBox, &CodeStyleEdit::textModified, this, [this](int position, int type, int, int) {
        checker_.notifyModified(position, type);
        follow();
    });
    connect(editBox, &CodeStyleEdit::updated, this, [this] {
        checker_.updated();
        follow();
    });
    connect(editBox, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] {
        checker_.stored();
        follow();
    });
    timer_.setInterval(LiveChecker::kPollMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        checker_.poll();
        follow();
    });
}

void LiveCheck::follow()
{
    // A timer already running is left alone: start() would begin its interval anew, and steady
    // typing could keep putting the poll off.
    if (!checker_.busy())
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

} // namespace lanque
