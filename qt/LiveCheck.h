#pragma once

#include "LiveChecker.h"

#include <QObject>
#include <QTimer>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;
class ProblemList;

// Checking as you type in the Qt window: forwards the edit box's changes,
// updates and save point to the shared LiveChecker, polls it from a timer
// while it is busy, and puts its rows in the problem list.
class LiveCheck : public QObject {
    Q_OBJECT

public:
    // cacheFolder: where the precompiled header is kept (see PchBuilder).
    LiveCheck(CodeStyleEdit *editBox, CodeColorizer &colorizer, ProblemList *problems, std::string cacheFolder,
              QObject *parent);

    LiveChecker &checker() { return checker_; }

private:
    // Runs after every forwarded event: keeps the timer going while needed.
    void follow();

    LiveChecker checker_;
    QTimer timer_;
};

} // namespace lanque
