/*
 * Turns editor events into compiler checks. Events go to the schedule, whose answer, a CheckStep,
 * apply() carries out by stopping the running g++, starting a new one, or both. A started check is
 * known by its generation number, and poll() passes rows to the callback only if the schedule
 * still accepts that number when g++ ends.
 */
#include "LiveChecker.h"

#include "CompileCommand.h"
#include "SciMessages.h"
#include "SearchPath.h"

#include <chrono>

namespace lanque {

namespace {

constexpr int kInsertText = 0x1, kDeleteText = 0x2;   // SC_MOD_INSERTTEXT, SC_MOD_DELETETEXT

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

LiveChecker::LiveChecker(EditorLink editor, CodePage page, std::function<std::string()> text,
                         std::string cacheFolder)
    : editor_(editor), page_(std::move(page)), text_(std::move(text)), pch_(std::move(cacheFolder))
{
}

void LiveChecker::notifyModified(int position, int modificationType)
{
    if (modificationType & (kInsertText | kDeleteText))
        apply(schedule_.edited(nowMs(), int(editor_.send(sci::LineFromPosition, position))));
}

void LiveChecker::updated()
{
    int caret = int(editor_.send(sci::LineFromPosition, editor_.send(sci::GetCurrentPos)));
    apply(schedule_.caretMoved(caret));
}

void LiveChecker::stored()
{
    apply(schedule_.stored());
}

void LiveChecker::compiled()
{
    apply(schedule_.compiled());
}

void LiveChecker::poll()
{
    pch_.poll();
    apply(schedule_.tick(nowMs()));
    std::optional<CheckOutput> ended = process_.poll();
    if (ended && schedule_.finished(checking_) && onRows_)
        onRows_(liveCheckRows(ended->output, command_, page_));
}

bool LiveChecker::busy() const
{
    return schedule_.waiting() || schedule_.running() || pch_.busy();
}

void LiveChecker::apply(CheckStep step)
{
    // Stopping comes first, so a step that asks for both ends the old run before process_ is used
    // for the new one.
    if (step.stop)
        process_.stop();
    if (step.start)
        startCheck();
}

// Marks from an earlier check stay until this one's rows replace them.
void LiveChecker::startCheck()
{
    // Taken before the early return, because finished() must be given the number even when no
    // check can run.
    checking_ = schedule_.generation();
    if (!enabled_ || findOnSearchPath(kCompilerProgram).empty()) {
        schedule_.finished(checking_);
        return;
    }
    std::string text = text_();
    if (includesWholeLibrary(text))
        pch_.want();
    // Kept in a member because poll() needs the same command again to turn the output into rows.
    command_ = makeLiveCheckCommand(std::move(text), pch_.folder());
    if (!process_.start(command_))
        schedule_.finished(checking_);
}

} // namespace lanque
