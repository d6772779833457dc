#pragma once

#include <QString>

namespace lanque {

// The largest file --styled takes.
inline constexpr size_t kMaxStyledBytes = 64u << 20;

// `lanque --styled FILE`: the file (in the code page) is pasted into a real
// edit box offscreen, the colouring runs, and the styled lines are printed.
// Only a regular file of at most kMaxStyledBytes is read, never blocking.
// Returns the process exit code: 0, or 2 when the file cannot be read.
int runStyledDump(const QString &path, const QString &settingsPath);

} // namespace lanque
