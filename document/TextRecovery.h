#pragma once

#include "DataDir.h"
#include "EditorLink.h"
#include "RecoveryStore.h"

#include <functional>
#include <string>

namespace lanque {

class FileFlow;

// Keeps the edit box's text in the recovery file, with the file it belongs
// to and its breakpoints (in the data folder's "breakpoints.txt", which
// also keeps the breakpoints of saved files), for every window; the window runs the timer (save about kQuietMs
// after the last change) and asks the questions. At start it puts the kept
// text back: a text of no file with an empty undo history, a file's text
// as that file's unsaved changes. An editor whose text is empty at close
// leaves no recovery file behind, nor one but the first editor's whose text
// is all in its file.
class TextRecovery {
public:
    static constexpr int kQuietMs = 2000;

    // Keeps the text in the data folder from now on; with nowhere to keep
    // it the editor runs on, and problem() says so. Given a start file
    // (system code page), opens that instead of the kept text, unless the
    // kept text is that file's: another file's or a new text's kept text
    // then stays in its recovery file, and this editor keeps its text in a
    // fresh one.
    TextRecovery(const DataDir &dir, EditorLink editor, FileFlow &files, const std::string &startFile = {});

    // Called with problem() whenever it changes.
    void setOnProblemChanged(std::function<void(const std::string &)> onChanged);
    // Puts the kept text (or the start file) into the edit box; once.
    void start();
    // Writes the text now; false on failure, which problem() then describes.
    bool saveNow();
    // The final save; an empty text of no file, or another editor's text
    // that is all in its file, discards the recovery file instead. False when the text could not be kept: the window then asks
    // closeQuestion().
    bool saveAtClose();
    // The question before closing with a text that could not be kept.
    std::string closeQuestion() const;
    // Why the last save failed, for the user (UTF-8); empty once one succeeds.
    const std::string &problem() const { return problem_; }
    const RecoveryStore &store() const { return store_; }

private:
    static RecoveryStore openFresh(const DataDir &dir);
    bool nothingToKeep() const;
    std::string documentText() const;
    void setProblem(std::string problem);

    RecoveryStore store_;
    std::string folder_;   // UTF-8, for messages
    EditorLink editor_;
    FileFlow &files_;
    std::string startFile_;
    std::string problem_;
    std::function<void(const std::string &)> onProblemChanged_;
};

} // namespace lanque
