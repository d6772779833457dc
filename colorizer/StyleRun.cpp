/*
 * Joins lines' styles into one run, filling gaps so each byte's index stays its offset from
 * start_.
 */
#include "StyleRun.h"

#include "TokenStyle.h"

namespace lanque {

void StyleRun::add(int start, std::string_view lineStyles)
{
    if (empty())
        start_ = start;
    else
        styles_.append(static_cast<size_t>(start - end()), static_cast<char>(StyleUnstyled));
    styles_.append(lineStyles);
}

} // namespace lanque
