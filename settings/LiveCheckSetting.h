#pragma once

#include <string>
#include <vector>

namespace lanque {

// Whether the text is checked as it is typed: set.ini [check] live; 0, no,
// off or false (any case) turn it off, anything else or nothing leaves it on.
bool liveCheckFromSettings(const std::vector<std::string> &iniPaths);

} // namespace lanque
