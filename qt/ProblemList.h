#pragma once

#include "Diagnostic.h"
#include "ProblemMarks.h"

#include <QListWidget>

#include <vector>

namespace lanque {

class CodeStyleEdit;

// The list of the last compile's errors and warnings below the edit box:
// one row each (`第N行` + message + hint), the lines marked in the edit box.
// Shown only while the last compile said something. Selecting a row (click
// or Enter) puts the caret on its place and the focus in the edit box.
class ProblemList : public QListWidget {
    Q_OBJECT

public:
    explicit ProblemList(CodeStyleEdit *editBox, QWidget *parent = nullptr);

    // Reads the compile log and the source the compile script left beside
    // it, and shows what it says; `analysing`: gdb is still at work on a
    // run's row.
    void showCompileLog(const QString &logPath, bool analysing = false);
    // Replaces the rows and marks; no rows hides the list.
    void showDiagnostics(const std::vector<Diagnostic> &diagnostics);
    const ProblemMarks &marks() const { return marks_; }
    // About five rows high, so the edit box keeps most of the window.
    QSize sizeHint() const override;

private:
    void jumpTo(QListWidgetItem *item);

    CodeStyleEdit *editBox_;
    ProblemMarks marks_;
    bool attached_ = false;
};

} // namespace lanque
