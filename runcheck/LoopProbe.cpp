#include "LoopProbe.h"

#include "CheckOptions.h"

namespace lanque {

namespace {

// A word for sh or for gdb's command line, in single quotes.
std::string quoted(const std::string &word)
{
    std::string text = "'";
    for (char c : word)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

} // namespace

ValueProbe makeLoopProbe(const std::string &program, const std::string &input, const std::string &values)
{
    ValueProbe probe;
    probe.scriptPath = values + ".gdb";
    probe.script = "set pagination off\nset confirm off\n";
    for (const auto &[name, value] : checkEnvironment(ScriptForm::Posix))
        probe.script += "set environment " + name + "=" + value + "\n";
    // gdb stops the program at the limit's SIGXCPU, before it is delivered.
    probe.script += "run\nbt\nkill\n";
    // The limit is the program's alone (sh sets it, then becomes the
    // program, which gdb follows): gdb's own reading of the program's
    // debugging information counts for nothing.
    int cpu = kLoopProbeCpuSeconds;
    std::string programLine = "ulimit -S -t " + std::to_string(cpu) + "; ulimit -H -t " + std::to_string(cpu + 2) +
                             "; exec \"$0\" < \"$1\" > /dev/null 2>&1";
    probe.command = {"/bin/sh", "-c",
                     "exec timeout -k 2 " + std::to_string(kLoopProbeSeconds) + " gdb -nx -batch -x " +
                         quoted(probe.scriptPath) + " --args /bin/sh -c " + quoted(programLine) + " " +
                         quoted(program) + " " + quoted(input) + " < /dev/null > " + quoted(values) + " 2>&1"};
    return probe;
}

} // namespace lanque
