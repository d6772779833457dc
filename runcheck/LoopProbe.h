#pragma once

#include "ValueProbe.h"

#include <string>

namespace lanque {

// Where gdb is installed, the line a checked program was looping on when
// its CPU time ran out: it is run again under `gdb --batch` on the standard
// input its run recorded, held to kLoopProbeCpuSeconds of processor time;
// the limit's signal stops it inside gdb, whose `bt` then names the line
// (faultLineOf reads it from `values`). Held to kLoopProbeSeconds of
// waiting (processor time is slow to come by on a busy machine).
// Limitation: a program that was still busy with a long but finite part
// after kLoopProbeCpuSeconds (rather than in its endless loop) is shown
// where that part was.
ValueProbe makeLoopProbe(const std::string &program, const std::string &input, const std::string &values);

inline constexpr int kLoopProbeCpuSeconds = 2;
inline constexpr int kLoopProbeSeconds = 40;

} // namespace lanque
