#pragma once

#include "DataDir.h"
#include "RecoveryStore.h"

#include <memory>
#include <string>
#include <windows.h>

namespace lanque {

class CodeColorizer;
class MainWindow;

// Keeps the edit box's text in the recovery file: about two seconds after
// the last change (a window timer) and when the window closes. At start it
// puts the kept text back, caret at its end, coloured, with an empty undo
// history. The file the text belongs to is kept with it (its label), so the
// text comes back under that file's name, marked as changed unless the file
// holds it. When a save fails the window says so; when the save at close
// fails the user is asked before the text is lost.
class RecoveryKeeper {
public:
    static constexpr UINT kQuietMs = 2000;

    RecoveryKeeper(RecoveryStore store, std::string folder, MainWindow &window, CodeColorizer &colorizer);
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper &) = delete;
    RecoveryKeeper &operator=(const RecoveryKeeper &) = delete;

    // Keeps the window's text in the data folder (the user's own,
    // %APPDATA%\lanque\, unless told) from now on and puts back what an
    // earlier editor kept. With nowhere to keep it the editor runs on, and
    // the window shows that its text is not kept. A startFile (code page,
    // full path) is opened in place of the kept text, unless that text is the
    // file's own; the kept text of another file stays where it is and this
    // window keeps its text in a fresh file. A startFile that does not exist
    // is a new text to be saved there.
    static std::unique_ptr<RecoveryKeeper> attach(MainWindow &window, CodeColorizer &colorizer,
                                                  const DataDir &dir = userDataDir(),
                                                  const std::string &startFile = {});

    // Puts the kept text into the edit box.
    void restore();
    // Writes the text now; false on failure, which problem() then describes.
    bool saveNow();
    // The final save; when it fails, asks the user whether to close anyway.
    // True when the window may close.
    bool saveBeforeClose();
    // Why the last save failed, for the user (UTF-8); empty once one succeeds.
    const std::string &problem() const { return problem_; }
    const RecoveryStore &store() const { return store_; }

private:
    static void CALLBACK quietEnded(HWND window, UINT message, UINT_PTR id, DWORD time);
    void startQuiet();
    void stopQuiet();
    void setProblem(const std::string &problem);

    RecoveryStore store_;
    std::string folder_;   // UTF-8, for messages
    MainWindow &window_;
    CodeColorizer &colorizer_;
    std::string problem_;
};

} // namespace lanque
