#pragma once

#include "RunFault.h"

#include <string>
#include <string_view>

namespace lanque {

// Reads what the run-time checks wrote when a checked program went wrong:
// the first fault the report names (by the fault table), its numbers, and
// the line: the place a runtime-error line gives when it is in the student's
// file, else the first stack frame in that file after the fault.
// sourceName: the student's file as the compiler was given it; frames are
// matched by its file name.
// Any bytes at all are read without a crash, an exception or a long stall:
// the patterns see a bounded text, numbers out of range read as none.
// Limitation: only the last kMaxReportBytes of the report are read (the checks
// write their report as the program dies, after anything it printed), each
// line only to kMaxLineBytes, and a capture shown in a message only to
// kMaxShownBytes.
// sourceText: the student's source, when at hand: an index out of an
// array of arrays then names the dimension its subscript is in (the
// report's column points at that subscript's ']').
RunFault readFaultReport(std::string_view report, const std::string &sourceName, std::string_view sourceText = {});

inline constexpr size_t kMaxReportBytes = 128 << 10;
inline constexpr size_t kMaxLineBytes = 4096;
inline constexpr size_t kMaxShownBytes = 200;

} // namespace lanque
