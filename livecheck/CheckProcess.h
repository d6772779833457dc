#pragma once

#include "LiveCheckPlan.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanque {

// What a finished run printed on both streams (at most kOutputCap bytes)
// and its exit status (-1: it was stopped for printing too much or running
// too long).
struct CheckOutput {
    int status = -1;
    std::string output;
};

// Runs one CheckCommand in the background and is polled for its end, so a
// window never waits on g++. The input comes from a file (never a pipe that
// could fill), the output goes to one; the program and everything it
// starts are held to the command's processor-time and memory limits and
// end with stop() or when the handle is dropped. stop() never waits for
// them to go (a key that changes the text stops a check): they are
// collected at the next poll() or start().
// POSIX: through /bin/sh (ulimit), in a process group of its own. Windows:
// in a job object; the time limit is counted in wall-clock time.
class CheckProcess {
public:
    static constexpr size_t kOutputCap = 4 << 20;

    CheckProcess();
    ~CheckProcess();
    CheckProcess(const CheckProcess &) = delete;
    CheckProcess &operator=(const CheckProcess &) = delete;

    // Stops any run under way and starts this one; false (error() says
    // why) when it could not be started.
    bool start(const CheckCommand &command);
    bool running() const;
    // The output once the run has ended (once only); nothing while it runs.
    std::optional<CheckOutput> poll();
    // Ends the run under way, if any, and forgets it.
    void stop();
    const std::string &error() const { return error_; }

private:
    struct Run;
    // POSIX: collects the programs stopped earlier without waiting for them.
    void reapStopped();

    std::unique_ptr<Run> run_;
    std::vector<int> stopped_;   // POSIX: killed, not yet collected
    std::string error_;
};

} // namespace lanque
