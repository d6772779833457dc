#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lanque {

// gdb started by the debugger, talking GDB/MI over pipes; nothing blocks
// longer than the wait a caller gives. Dropping the handle ends gdb and
// the program it debugs.
// Windows: gdb.exe from the PATH; the program gets a console of its own
// (gdb's new-console setting), gdb itself runs without a window.
class GdbProcess {
public:
    struct Launch {
        std::vector<std::string> argv;                                    // gdb and its arguments
        std::vector<std::pair<std::string, std::string>> environment;     // set for gdb alone
    };

    GdbProcess();
    ~GdbProcess();
    GdbProcess(GdbProcess &&) noexcept;
    GdbProcess &operator=(GdbProcess &&) noexcept;

    // On failure the handle is not running and error() says why (Chinese).
    static GdbProcess start(const Launch &launch);

    bool running() const;
    const std::string &error() const { return error_; }
    // One command line to gdb (the line end is added).
    void send(const std::string &line);
    // The whole lines gdb has printed, waiting up to waitMs for the first
    // one; empty when none came in time. Once gdb has closed its output,
    // running() is false.
    std::vector<std::string> readLines(int waitMs);
    // Ends gdb and, if it is still there, the program (its process id, 0:
    // none): what a stop does when gdb does not leave by itself in time.
    void kill(int programPid);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

} // namespace lanque
