#pragma once

#include <string>

namespace lanque {

// The text of 关于 > 帮助 (UTF-8, lines ending in LF): what each menu item
// does, the keys, where the text is kept, how the compiler is installed,
// where the full user guide is, and the version. Every front end shows the same text.
std::string helpText();

} // namespace lanque
