#pragma once

#include "DataDir.h"
#include "TextRecovery.h"

#include <memory>
#include <string>
#include <windows.h>

namespace lanque {

class MainWindow;

// The Win32 window's side of the shared TextRecovery: a window timer that
// keeps the text about two seconds after the last change, the notice line
// while it cannot be kept, and the question before closing then.
class RecoveryKeeper {
public:
    static constexpr UINT kQuietMs = TextRecovery::kQuietMs;

    RecoveryKeeper(MainWindow &window, const DataDir &dir, const std::string &startFile);
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper &) = delete;
    RecoveryKeeper &operator=(const RecoveryKeeper &) = delete;

    // Keeps the window's text in the data folder (the user's own,
    // %APPDATA%\lanque\, unless told) from now on and puts back what an
    // earlier editor kept, or opens the start file (system code page; see
    // TextRecovery).
    static std::unique_ptr<RecoveryKeeper> attach(MainWindow &window, const DataDir &dir = userDataDir(),
                                                  const std::string &startFile = {});

    // Writes the text now; false on failure, which problem() then describes.
    bool saveNow();
    // The final save; when it fails, asks the user whether to close anyway.
    // True when the window may close.
    bool saveBeforeClose();
    const std::string &problem() const { return recovery_.problem(); }
    const RecoveryStore &store() const { return recovery_.store(); }

private:
    static void CALLBACK quietEnded(HWND window, UINT message, UINT_PTR id, DWORD time);
    void startQuiet();
    void stopQuiet();

    MainWindow &window_;
    TextRecovery recovery_;
};

} // namespace lanque
