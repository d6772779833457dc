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

    bool started() const { return pid_ > 0; }
    const std::string &error() const { return error_; }
    // The exit status once the program has ended; nothing while it runs.
    std::optional<int> poll();

private:
    int pid_ = -1;
    std::shared_ptr<void> process_;   // Windows: the process handle
    std::optional<int> status_;
    std::string error_;
};

} // namespace lanque
