#pragma once

#include <QString>

namespace lanque {

// `lanque --check FILE`: builds FILE with the run-time checks into a
// private temporary folder, runs it on the terminal's standard input and
// output, and prints the rows the checks' report gives (as --compile does);
// the end line and notes go to stderr. Returns 0 when the program ended
// normally with 0, 1 when it did not, 2 when FILE cannot be read or built.
// Needs a QCoreApplication.
int runProgramCheck(const QString &file);

} // namespace lanque
