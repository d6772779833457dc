// POSIX form: PATH needs no refreshing.
#include "SearchPath.h"

namespace lanque {

void refreshSearchPath() {}

} // namespace lanque
