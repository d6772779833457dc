#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lanque {

// One value of GDB/MI output: a string (`text`), a tuple of named values or
// a list (of values, or of named results; `fields` keeps the order gdb gave).
struct MiValue {
    enum class Kind { String, Tuple, List };
    // Declared here and defaulted where the type is complete: the fields
    // hold MiValues themselves.
    MiValue();
    ~MiValue();
    MiValue(const MiValue &);
    MiValue(MiValue &&) noexcept;
    MiValue &operator=(const MiValue &);
    MiValue &operator=(MiValue &&) noexcept;

    Kind kind = Kind::String;
    std::string text;
    std::vector<std::pair<std::string, MiValue>> fields;

    // The first field of that name, or nullptr.
    const MiValue *find(const std::string &name) const;
    // The text of the first field of that name; empty when there is none.
    std::string str(const std::string &name) const;
    // The decimal number of the first field of that name; `fallback` when
    // there is none or it is not a number.
    int integer(const std::string &name, int fallback = 0) const;
};

// One line gdb printed on its MI channel, as plain data.
struct MiRecord {
    enum class Kind {
        Result,        // ^done, ^running, ^error, ^exit
        ExecAsync,     // *running, *stopped
        StatusAsync,   // +...
        NotifyAsync,   // =breakpoint-modified, =thread-group-exited...
        Console,       // ~"text"
        Target,        // @"text": the program's output where gdb relays it
        Log,           // &"text"
        Prompt,        // (gdb)
        Other,         // anything else: the program's own output, noise
    };
    Kind kind = Kind::Other;
    long long token = -1;       // the number before the record; -1 when none
    std::string resultClass;    // done, running, stopped...; empty for streams
    MiValue results;            // a tuple of the named results
    std::string text;           // streams: the decoded text; Other: the line
};

} // namespace lanque
