#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lanque {

// What one run of a program may take. A program past a limit is killed
// together with every process it started.
struct CaseLimits {
    int timeMs = 1000;                   // wall-clock time
    size_t outputBytes = 1u << 20;       // standard output and error together
    std::int64_t memoryKb = 0;           // address space (Linux) or process memory (Windows); 0: none
    // When given: once it holds true (the window is closing) the program is
    // ended as at a limit, within kStopSeenMs, and the run ends Stopped.
    const std::atomic<bool> *stop = nullptr;
};

// The processor time a run may use, in seconds: its wall-clock limit
// rounded up and a second more (waiting costs none), so a process that
// leaves the run cannot spin on for long.
inline long long processorSeconds(const CaseLimits &limits)
{
    return (limits.timeMs > 0 ? limits.timeMs : 0) / 1000 + 2;
}

inline constexpr int kStopSeenMs = 50;

// How one run ended, as plain data.
struct CaseRun {
    enum End { Exited, Crashed, TimedOut, OutputCapped, NotStarted, Stopped };

    End end = NotStarted;
    int exitCode = 0;          // Exited: the status; Crashed: the signal (POSIX) or exception code (Windows)
    int timeMs = 0;
    std::int64_t peakMemoryKb = 0;   // the largest resident set seen (0: not known)
    std::string output;        // what it printed, up to the cap
    std::string error;         // NotStarted: why
};

// A program to run: argv[0] is its path; `environment` is set for it alone,
// on top of the editor's own.
struct CaseCommand {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> environment;
};

// Runs the program to its end or to a limit, standard input from `input`,
// standard output and error captured together. Blocks the calling thread: a
// window runs it on a worker thread of its own.
// Every process the program starts ends with it, and it may use the
// processor for the wall-clock limit and a second or two more, so a child
// that runs on in the background cannot spin past the run.
// Linux: started from the small launcher lanque-case (see CaseLauncher.cpp),
// which adopts and ends every descendant, sets the processor and memory
// limits and reports the program's own peak resident set. Windows: a Job
// object with those limits, closed on every exit path, so every process of
// the job ends with it (its peak process memory).
CaseRun runCase(const CaseCommand &command, const std::string &input, const CaseLimits &limits);

} // namespace lanque
