#pragma once

#include <QString>

namespace lanque {

// `lanque --styled FILE`: the file, read as 打开 reads it (DocumentFile:
// UTF-8 when it is, else the ANSI code page), is pasted into a real edit box
// offscreen, the colouring runs, and the styled lines are printed. Only a
// regular file of at most DocumentFile::kMaxBytes is read, never blocking.
// Returns the process exit code: 0, or 2 when the file cannot be read.
int runStyledDump(const QString &path, const QString &settingsPath);

} // namespace lanque
