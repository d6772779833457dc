/*
 * Ties a SampleSession to the window: the constructor wires the session's callbacks to the panel,
 * the problem list and the window's parts, and the panel's callbacks back to the session. Model
 * changes arrive at redraw(), which draws the panel. Background work is driven by a timer on the
 * panel's window, whose ticks reach poll(), so create() must succeed before a run or the listener
 * starts.
 */
#include "SampleCommands.h"

#include "CaseEditDialog.h"
#include "CodeColorizer.h"
#include "FileCommands.h"
#include "ProblemList.h"
#include "QuestionBox.h"
#include "SearchPath.h"
#include "WindowsText.h"

namespace lanque {

namespace {

constexpr UINT_PTR kPollTimer = 1;

// The clipboard's text (UTF-8); empty when it holds none.
std::string clipboardText(HWND owner)
{
    std::string text;
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
            // The memory behind the handle belongs to the clipboard, so the text is copied out
            // before the unlock and the handle is not freed.
            text = windows::utf8FromWide(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

// The session's lambda holds a reference to the colorizer, which therefore has to outlive this
// object.
SampleCommands::SampleCommands(FileCommands &files, CodeColorizer &colorizer, ProblemList &problems,
                               WindowParts parts)
    : session_(files.flow(), [&colorizer] { return colorizer.GetAllText(); }, colorizer.codePage()),
      problems_(problems), parts_(std::move(parts))
{
    session_.model().setOnChanged([this] { redraw(); });
    session_.run().setOnProblems([this](const std::vector<Diagnostic> &rows) {
        problems_.showDiagnostics(rows);
        parts_.layOut();
    });
    session_.run().setOnFailed([this](const std::string &message) { parts_.showProblem(message); });
    session_.setOnNotice([this](const std::string &notice) { panel_.showNotice(notice); });
    files.onTitleChanged = [this] { session_.followText(); };
    panel_.onAction = [this](PanelAction action) { choose(action); };
    panel_.onSelected = [this](int row) { session_.model().select(row); };
    panel_.onTimer = [this] { poll(); };
}

SampleCommands::~SampleCommands()
{
    // The parent window destroys its children with itself, so the panel's handle may already be
    // dead here.
    if (panel_.handle() && IsWindow(panel_.handle()))
        KillTimer(panel_.handle(), kPollTimer);
}

bool SampleCommands::create(int id)
{
    if (!panel_.create(parts_.window, id))
        return false;
    // Follows the creation because a model change is drawn at once, into the panel's controls.
    session_.followText();
    return true;
}

// The window lays itself out again only when the panel comes or goes.
void SampleCommands::redraw()
{
    panel_.draw(session_.model());
    if (panel_.visible() != shown_) {
        shown_ = panel_.visible();
        parts_.layOut();
    }
}

void SampleCommands::runSamples()
{
    refreshSearchPath();
    session_.runSamples(parts_.settingsFiles());
    startPolling();
}

void SampleCommands::listen()
{
    SampleSettings settings = sampleSettingsFrom(parts_.settingsFiles());
    if (settings.listen)
        listenOn(settings.port);
}

void SampleCommands::listenOn(int port)
{
    session_.listenOn(port);
    startPolling();
}

void SampleCommands::startPolling()
{
    // Setting a timer with the same id replaces the running one, so a run started while listening
    // doesn't double the ticks.
    if (session_.wantsPolling())
        SetTimer(panel_.handle(), kPollTimer, SampleSession::kPollMs, nullptr);
}

void SampleCommands::poll()
{
    session_.poll();
    // Asked after the poll, which may have finished the work; the next runSamples() or listenOn()
    // sets the timer again.
    if (!session_.wantsPolling())
        KillTimer(panel_.handle(), kPollTimer);
}

void SampleCommands::choose(PanelAction action)
{
    PanelAsking ask{[this](SampleCase &sample) { return editCaseDialog(parts_.window, sample); },
                    [this] { return clipboardText(parts_.window); },
                    [this](const std::string &question) {
                        // Button 0 is 删除; another answer counts as no.
                        return askWithButtons(parts_.window, question, {"删除", "取消"}) == 0;
                    }};
    saved(session_.choose(action, ask));
}

void SampleCommands::saved(bool ok)
{
    if (!ok)
        parts_.showProblem(session_.model().saveError());
}

} // namespace lanque
