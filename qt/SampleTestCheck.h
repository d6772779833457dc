#pragma once

#include <QString>

namespace lanque {

// `lanque --test FILE` on Linux: the samples beside FILE judged as 运行样例
// judges them (runSampleTestCommand), set.ini read from the program's folder
// and the user's. Needs a QCoreApplication.
// Limitation: printed in UTF-8 whatever the console's code page.
int runSampleTestCheck(const QString &file);

} // namespace lanque
