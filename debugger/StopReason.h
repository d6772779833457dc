#pragma once

#include "DebugState.h"
#include "MiRecord.h"

#include <string>

namespace lanque {

// What the session asked gdb to do last, so a stop can say why it happened.
enum class DebugAction { Start, Continue, StepOver, StepInto, StepOut, RunToCursor };

// Reads a *stopped record into plain data with the reason in Chinese.
// `startBreakpoint` and `cursorBreakpoint` are the numbers of the
// temporary breakpoints the session set at main and at the cursor (0: none).
StopInfo describeStop(const MiValue &stopped, DebugAction lastAction, int startBreakpoint, int cursorBreakpoint);

// A run-time error explained for a beginner, from the signal gdb names.
std::string explainSignal(const std::string &signalName, const std::string &meaning);

// A gdb error message (^error,msg=...) in Chinese: known messages by a
// table, others quoted after a short Chinese lead.
std::string explainGdbError(const std::string &message);

} // namespace lanque
