#pragma once

#include <QString>

namespace lanque {

// `lanque --styled FILE`: the file (in the code page) is pasted into a real
// edit box offscreen, the colouring runs, and the styled lines are printed.
// Returns the process exit code: 0, or 2 when the file cannot be read.
int runStyledDump(const QString &path, const QString &settingsPath);

} // namespace lanque
