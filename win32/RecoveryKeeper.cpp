/*
 * Saves the text after a pause in editing and again before the window closes. Each change restarts
 * a timer whose end calls saveNow, and the close guard calls saveBeforeClose. The timer callback
 * and the change handler find the keeper through a window property, so the window must exist when
 * the keeper is made.
 */
#include "RecoveryKeeper.h"

#include "MainWindow.h"
#include "WindowsText.h"

namespace lanque {

namespace {

// Timers on one window share their ids, so this must differ from MainWindow's kLaunchTimer, 1, and
// from LiveCheck::kTimer.
constexpr UINT_PTR kQuietTimer = 2;
constexpr wchar_t kKeeperProperty[] = L"lanque.recoveryKeeper";

} // namespace

RecoveryKeeper::RecoveryKeeper(MainWindow &window, const DataDir &dir, const std::string &startFile)
    : window_(window), recovery_(dir, window.editBox().link(), window.fileCommands().flow(), startFile)
{
    SetPropW(window_.handle(), kKeeperProperty, this);
    // Set before start(), so that a problem met there can already be shown.
    recovery_.setOnProblemChanged([this](const std::string &problem) { window_.showNotice(problem); });
    window_.setCloseGuard([this] { return saveBeforeClose(); });
    window.samples().session().keepUntitledBeside(recovery_.store().path());   // before the text comes back
    recovery_.start();
    // Found through the window, so a keeper gone before its window is not called.
    window_.editBox().textModified.push_back([handle = window_.handle()](int, int, int, int) {
        if (auto *self = static_cast<RecoveryKeeper *>(GetPropW(handle, kKeeperProperty)))
            self->startQuiet();
    });
}

RecoveryKeeper::~RecoveryKeeper()
{
    // After WM_DESTROY the main window's handle is null and nothing is left to undo. Before that
    // the guard must go, since it holds a pointer to this object.
    if (IsWindow(window_.handle())) {
        stopQuiet();
        RemovePropW(window_.handle(), kKeeperProperty);
        window_.setCloseGuard({});
    }
}

std::unique_ptr<RecoveryKeeper> RecoveryKeeper::attach(MainWindow &window, const DataDir &dir,
                                                       const std::string &startFile)
{
    return std::make_unique<RecoveryKeeper>(window, dir, startFile);
}

bool RecoveryKeeper::saveNow()
{
    stopQuiet();
    return recovery_.saveNow();
}

bool RecoveryKeeper::saveBeforeClose()
{
    stopQuiet();
    if (recovery_.saveAtClose())
        return true;
    std::string text = recovery_.closeQuestion() + "\n\n按“确定”仍然关闭，按“取消”留在编辑器。";
    // Cancel is the default button, so a stray Enter keeps the window open.
    int answer = MessageBoxW(window_.handle(), windows::wideFromUtf8(text).c_str(), L"蓝鹊牌G++编辑器",
                             MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING);
    return answer == IDOK;
}

void RecoveryKeeper::startQuiet()
{
    // Setting a running timer again restarts it: ten quick changes lead to one save.
    SetTimer(window_.handle(), kQuietTimer, kQuietMs, &RecoveryKeeper::quietEnded);
}

void RecoveryKeeper::stopQuiet()
{
    KillTimer(window_.handle(), kQuietTimer);
}

// DispatchMessageW calls this directly, so MainWindow::handle does not see the WM_TIMER. saveNow
// stops the timer, which would otherwise repeat.
void CALLBACK RecoveryKeeper::quietEnded(HWND window, UINT, UINT_PTR, DWORD)
{
    if (auto *self = static_cast<RecoveryKeeper *>(GetPropW(window, kKeeperProperty)))
        self->saveNow();
}

} // namespace lanque
