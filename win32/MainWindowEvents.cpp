/*
 * Takes messages from the thread's queue, offers them to handleKey first and dispatches what it
 * leaves, so the keys bound to commands do not reach the edit box as characters. Menu items and
 * accelerators both arrive as WM_COMMAND and meet in onCommand, which looks up handlers_. Closing
 * runs from WM_CLOSE through the close guard to DestroyWindow, and WM_DESTROY then posts the quit
 * message that ends run().
 */
#include "MainWindow.h"

#include "DebugCommands.h"

#include <Scintilla.h>

// The main window's side of the message loop: keys before Scintilla sees
// them, the command table's handlers, and the window procedure.
namespace lanque {

bool MainWindow::handleKey(const MSG &message)
{
    // Messages of other top-level windows stay untouched, so Esc there does not close the editor.
    bool ours = window_ && (message.hwnd == window_ || IsChild(window_, message.hwnd));
    if (!ours)
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        // Posted, so that closing goes the same way as the close box and the guard is asked in
        // WM_CLOSE.
        PostMessageW(window_, WM_CLOSE, 0, 0);
        return true;
    }
    // TranslateAcceleratorW wants a non-const message. It sends WM_COMMAND itself and returns
    // after the handler has run.
    MSG copy = message;
    return accelerators_ && TranslateAcceleratorW(window_, accelerators_, &copy) != 0;
}

int MainWindow::run()
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (handleKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void MainWindow::close()
{
    if (closeGuard_ && !closeGuard_())
        return;
    DestroyWindow(window_);
}

std::map<CommandId, std::function<void()>> MainWindow::commandHandlers()
{
    // files_ must exist before this is called, since it is read here; samples_ and debug_ are read
    // only when a command runs.
    FileFlow &files = files_->flow();
    auto zoom = [this](unsigned message) { return [this, message] { editBox_.send(message); }; };
    return {
        {CommandId::Open, [&files] { files.chooseAndOpen(); }},
        {CommandId::Save, [&files] { files.save(); }},
        {CommandId::SaveAs, [&files] { files.saveAs(); }},
        {CommandId::Font, [this] { ChooseEditorFont(); }},
        {CommandId::ZoomIn, zoom(SCI_ZOOMIN)},
        {CommandId::ZoomOut, zoom(SCI_ZOOMOUT)},
        {CommandId::Tidy, [this] { TidyCode(); }},
        {CommandId::CompileAndRun, [this] { CompileAndRun(); }},
        {CommandId::CheckRun, [this] { CompileAndRun(true); }},
        {CommandId::RunSamples, [this] { samples_->runSamples(); }},
        {CommandId::StartOrContinue, [this] { debug_->startOrContinue(); }},
        {CommandId::StepOver, [this] { debug_->stepOver(); }},
        {CommandId::StepInto, [this] { debug_->stepInto(); }},
        {CommandId::StepOut, [this] { debug_->stepOut(); }},
        {CommandId::RunToCursor, [this] { debug_->runToCursor(); }},
        {CommandId::StopDebugging, [this] { debug_->stopDebugging(); }},
        {CommandId::ToggleBreakpoint, [this] { debug_->toggleBreakpoint(); }},
        {CommandId::InstallToolchain, [this] { InstallToolchain(); }},
        {CommandId::Help, [this] { ShowHelp(); }},
    };
}

// A menu item or its key; the problem list's notifications are its own.
void MainWindow::onCommand(int id, HWND from)
{
    if (from && from == problems_.handle())
        return;
    // An id that is no command, or a command without a handler, ends at end() and does nothing.
    std::optional<CommandId> command = CommandMenus::commandOf(id);
    auto handler = command ? handlers_.find(*command) : handlers_.end();
    if (handler != handlers_.end())
        handler->second();
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    // The pointer is null until it has been stored in the window, so earlier messages get the
    // default handling.
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(window, message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT MainWindow::handle(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_SIZE:
        layOut();
        return 0;
    case WM_EXITSIZEMOVE:   // the user has moved or resized the window
        keepSize();
        return 0;
    case WM_DPICHANGED: {   // moved to a screen of another scaling, or the scaling changed
        const RECT &suggested = *reinterpret_cast<RECT *>(l);
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        OnCreated();   // margins and fonts for the new DPI
        return 0;
    }
    case WM_SETFOCUS:
        SetFocus(editBox_.handle());
        return 0;
    case WM_NOTIFY:
        // Only Scintilla's notifications are the longer SCNotification, which begins with an
        // NMHDR, so the sender is checked before the cast.
        if (reinterpret_cast<NMHDR *>(l)->hwndFrom == editBox_.handle())
            editBox_.notify(*reinterpret_cast<SCNotification *>(l));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(w), reinterpret_cast<HWND>(l));
        return 0;
    case WM_VKEYTOITEM:
        return reinterpret_cast<HWND>(l) == problems_.handle() ? problems_.keyPressed(LOWORD(w)) : -1;
    case WM_TIMER:
        if (w == kLaunchTimer)
            pollLaunchers();
        else if (w == LiveCheck::kTimer)
            liveCheck_.timerFired();
        return 0;
    case WM_CLOSE:
        // DefWindowProcW would destroy the window without asking the guard, so the message ends
        // here.
        close();
        return 0;
    case WM_DESTROY:
        // With window_ null, handleKey takes none of the messages still queued.
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

} // namespace lanque
