#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanque {

// A program started by the editor and watched without blocking. It inherits
// the editor's environment, current folder and standard streams. Dropping
// the handle does not end the program: it runs on by itself.
// Windows: the words are put on the command line as given (the plans quote
// them for cmd's command line, where %% is no escape); a .bat or .cmd runs
// through the system's cmd /c; the
// program gets a console window of its own.
class ChildProcess {
public:
    // Starts argv[0] (searched on PATH) with the arguments, in `folder`
    // when one is given; on failure the handle is not running and error()
    // says why.
    static ChildProcess start(const std::vector<std::string> &argv, const std::string &folder = {});
    // POSIX, for a program run without a console of its own: its output
    // (both streams) reaches the editor's only through poll(), at most
    // kOutputCap bytes of it, the program stopped when it prints more; it
    // runs in a process group of its own, ended when the last handle is
    // dropped (also when the editor exits).
    // Limitation: an editor killed outright leaves a silent program running;
    // one that prints then ends at its next write.
    static ChildProcess startAttached(const std::vector<std::string> &argv, const std::string &folder = {});
    static constexpr size_t kOutputCap = 1 << 20;

    bool started() const { return pid_ > 0; }
    const std::string &error() const { return error_; }
    // The exit status once the program has ended; nothing while it runs.
    std::optional<int> poll();

#ifndef _WIN32
    // Gives up the handle and lets the program run on, but reaps it when it
    // ends (a thread of its own looks every 100 ms), so an ended program is
    // not left as a dead process until the editor exits.
    static void reapWhenEnded(ChildProcess child);
#endif

private:
    static ChildProcess spawn(const std::vector<std::string> &argv, const std::string &folder, int output);

    int pid_ = -1;
    std::shared_ptr<void> process_;   // Windows: the process handle
    std::shared_ptr<struct AttachedOutput> attached_;   // POSIX: startAttached
    std::optional<int> status_;
    std::string error_;
};

} // namespace lanque
