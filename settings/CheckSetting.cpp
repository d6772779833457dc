/*
 * Looks up one number in the ini files and falls back to the default when it lies outside the
 * accepted range.
 */
#include "CheckSetting.h"

#include "CheckOptions.h"
#include "NumberText.h"
#include "Settings.h"

namespace lanque {

int checkSecondsFromSettings(const std::vector<std::string> &iniPaths, const CodePage &page)
{
    int seconds = readLeadingNumber(Settings(iniPaths).value("run", "checkseconds", ""), page);
    return seconds >= 1 && seconds <= kMaxCheckSeconds ? seconds : kCheckCpuSeconds;
}

} // namespace lanque
