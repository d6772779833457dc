#include "ValueProbe.h"

#include "CheckOptions.h"

#include <regex>

namespace lanque {

namespace {

constexpr std::string_view kMarker = "lanque-values: ";

// A word for sh or for gdb's command line, in single quotes.
std::string quoted(const std::string &word)
{
    std::string text = "'";
    for (char c : word)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// A Python string literal for bytes from the source (names are ASCII).
std::string pythonString(const std::string &text)
{
    std::string literal = "'";
    for (char c : text)
        literal += c == '\\' || c == '\'' ? std::string("\\") + c : std::string(1, c);
    return literal + "'";
}

// Walks from the newest frame to the first at the line of the file, and
// prints the names' values that are scalars.
constexpr const char *kPrinter = R"(python
import gdb, os
def lanque_values(source, line, names):
    try:
        frame = gdb.newest_frame()
    except gdb.error:
        return
    while frame is not None:
        sal = frame.find_sal()
        if sal.symtab and os.path.basename(sal.symtab.filename) == source and sal.line == line:
            break
        frame = frame.older()
    if frame is None:
        return
    frame.select()
    shown = []
    scalar = (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR,
              gdb.TYPE_CODE_ENUM, gdb.TYPE_CODE_PTR)
    for name in names:
        try:
            value = gdb.parse_and_eval(name)
            if value.type.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
                value = value.referenced_value()
            if value.type.strip_typedefs().code in scalar:
                shown.append(name + ' = ' + str(value))
        except gdb.error:
            pass
    if shown:
        print('lanque-values: ' + ', '.join(shown))
end
)";

// A path in a batch script: quoted, a % doubled.
std::string batchQuoted(const std::string &path)
{
    std::string text = "\"";
    for (char c : path)
        text += c == '%' ? std::string("%%") : std::string(1, c);
    return text + "\"";
}

std::string fileName(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ValueProbe makeValueProbe(const std::string &sourceName, int line, const std::vector<std::string> &names,
                          const std::string &program, const std::string &input, const std::string &values,
                          int cpuSeconds)
{
    ValueProbe probe;
    probe.scriptPath = values + ".gdb";
    probe.script = "set pagination off\nset confirm off\n";
    for (const auto &[name, value] : checkEnvironment(ScriptForm::Posix))
        probe.script += "set environment " + name + "=" + value + "\n";
    probe.script += kPrinter;
    probe.script += "run < " + quoted(input) + " > /dev/null 2>&1\n";
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : ", ") + pythonString(name);
    probe.script += "python lanque_values(" + pythonString(fileName(sourceName)) + ", " + std::to_string(line) +
                    ", [" + list + "])\nkill\n";
    probe.command = {"/bin/sh", "-c",
                     "ulimit -t " + std::to_string(cpuSeconds) + "; exec timeout -k 2 " +
                         std::to_string(kProbeSeconds) + " gdb -nx -batch -x " + quoted(probe.scriptPath) + " " +
                         quoted(program) + " < /dev/null > " + quoted(values) + " 2>&1"};
    return probe;
}

ValueProbe makeLineProbe(const std::string &folder, const std::string &program, const std::string &output)
{
    ValueProbe probe;
    probe.scriptPath = folder + "probe.bat";
    probe.script = "@echo off\r\ngdb -nx -batch -ex run -ex bt " + batchQuoted(program) + " < nul > " +
                   batchQuoted(output) + " 2>&1\r\n";
    probe.command = {"probe.bat"};
    return probe;
}

int faultLineOf(std::string_view gdbOutput, const std::string &sourceName)
{
    static const std::regex frame(R"(^#\d+ .* at (.+):(\d{1,9})\r?$)", std::regex::multiline);
    std::string text(gdbOutput);
    for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it) {
        if (fileName((*it)[1]) == fileName(sourceName))
            return std::stoi((*it)[2]);
    }
    return 0;
}

std::string probedValues(std::string_view gdbOutput)
{
    size_t at = gdbOutput.rfind(kMarker);
    if (at == std::string_view::npos || (at > 0 && gdbOutput[at - 1] != '\n'))
        return {};
    std::string_view rest = gdbOutput.substr(at + kMarker.size());
    return std::string(rest.substr(0, rest.find('\n')));
}

} // namespace lanque
