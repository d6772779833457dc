#pragma once

#include "CheckProcess.h"
#include "CheckSchedule.h"
#include "CodePage.h"
#include "Diagnostic.h"
#include "EditorLink.h"
#include "PchBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace lanque {

// Checks the edit box's text as it is typed, for both windows: the window
// forwards the edit box's changes, its updates and its save point, calls
// compiled() when 编译运行 takes the text, and calls poll() about every
// kPollMs while busy() (and after any forwarded event); the rows come back
// through the callback, for the problem list. CheckSchedule says when,
// CheckProcess runs g++, PchBuilder supplies the precompiled header once a
// text asks for <bits/stdc++.h>. Without a g++ nothing is checked.
class LiveChecker {
public:
    static constexpr int kPollMs = 20;

    // text: the edit box's text in the code page 编译运行 compiles in;
    // cacheFolder: see PchBuilder.
    LiveChecker(EditorLink editor, CodePage page, std::function<std::string()> text, std::string cacheFolder);

    // The edit box, once it exists.
    void setEditor(EditorLink editor) { editor_ = editor; }
    // Off: nothing is ever checked (set.ini).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setOnRows(std::function<void(const std::vector<Diagnostic> &rows)> onRows) { onRows_ = std::move(onRows); }

    // The edit box's SCN_MODIFIED.
    void notifyModified(int position, int modificationType);
    // The edit box's SCN_UPDATEUI: the caret may have moved.
    void updated();
    // The text was opened or saved (the save point was reached).
    void stored();
    // 编译运行 has taken the current text.
    void compiled();
    void poll();
    bool busy() const;

    const CheckSchedule &schedule() const { return schedule_; }

private:
    void apply(CheckStep step);
    void startCheck();

    EditorLink editor_;
    CodePage page_;
    std::function<std::string()> text_;
    std::function<void(const std::vector<Diagnostic> &)> onRows_;
    bool enabled_ = true;
    CheckSchedule schedule_;
    CheckProcess process_;
    PchBuilder pch_;
    CheckCommand command_;
    std::uint64_t checking_ = 0;
};

} // namespace lanque
