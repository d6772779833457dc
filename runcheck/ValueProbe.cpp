/*
 * Builds the scripts and command lines that run a failed program again under gdb, and reads back
 * what gdb printed. Nothing is started or written to disk here: a caller gets a ValueProbe holding
 * the script, its path and the command. On the POSIX side a Python function inside gdb prints one
 * marked line of variable values, which probedValues picks out; on the Windows side a batch file
 * prints a backtrace, in which faultLineOf finds the student's line.
 */
#include "ValueProbe.h"

#include "CheckOptions.h"

#include <charconv>

namespace lanque {

namespace {

// The same text is spelled out again in the print call of kPrinter; if the two differ,
// probedValues finds nothing and returns an empty string.
constexpr std::string_view kMarker = "lanque-values: ";

// A word for sh or for gdb's command line, in single quotes.
std::string quoted(const std::string &word)
{
    std::string text = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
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

// Splits at either slash, so C:\t\a.cpp and /t/a.cpp both give a.cpp.
std::string fileName(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A line number of at most nine digits; 0 when it is none.
int lineNumber(std::string_view digits)
{
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Nine digits at most keep the number within an int, and the end check refuses trailing text
    // such as "12)".
    bool whole = !digits.empty() && digits.size() <= 9 && error == std::errc() && end == digits.data() + digits.size();
    return whole && number > 0 ? number : 0;
}

// The line of a frame of gdb's `bt` ("#2  0x… in main () at /t/test.cpp:5")
// when it is in the file of that name; 0 otherwise.
int frameLineIn(std::string_view line, std::string_view name)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    size_t digitsEnd = line.find_first_not_of("0123456789", 1);
    if (!line.starts_with('#') || digitsEnd == 1 || digitsEnd == std::string_view::npos || line[digitsEnd] != ' ')
        return 0;
    size_t at = line.rfind(" at ");
    // The last colon is the one before the line number, even when a Windows path has a colon after
    // its drive letter.
    size_t colon = line.rfind(':');
    if (at == std::string_view::npos || at < digitsEnd || colon == std::string_view::npos || colon < at + 5)
        return 0;
    std::string_view path = line.substr(at + 4, colon - at - 4);
    return fileName(std::string(path)) == name ? lineNumber(line.substr(colon + 1)) : 0;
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
    // The order matters: the environment and the Python function must be in place before the run,
    // and the values are read while the stopped process still exists, before kill.
    probe.script += "run < " + quoted(input) + " > /dev/null 2>&1\n";
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : ", ") + pythonString(name);
    probe.script += "python lanque_values(" + pythonString(fileName(sourceName)) + ", " + std::to_string(line) +
                    ", [" + list + "])\nkill\n";
    // The processor limit is inherited through exec by gdb and the program; timeout separately
    // bounds the waiting and kills two seconds later if needed.
    probe.command = {"/bin/sh", "-c",
                     "ulimit -t " + std::to_string(cpuSeconds) + "; exec timeout -k 2 " +
                         std::to_string(kProbeSeconds) + " gdb -nx -batch -x " + quoted(probe.scriptPath) + " " +
                         quoted(program) + " < /dev/null > " + quoted(values) + " 2>&1"};
    return probe;
}

ValueProbe makeLineProbe(const std::string &folder, const std::string &program, const std::string &output)
{
    ValueProbe probe;
    // The folder is joined as it is, so it must end in a separator.
    probe.scriptPath = folder + "probe.bat";
    probe.script = "@echo off\r\ngdb -nx -batch -ex run -ex bt " + batchQuoted(program) + " < nul > " +
                   batchQuoted(output) + " 2>&1\r\n";
    probe.command = {"probe.bat"};
    return probe;
}

int faultLineOf(std::string_view gdbOutput, const std::string &sourceName)
{
    for (size_t start = 0; start < gdbOutput.size();) {
        size_t end = gdbOutput.find('\n', start);
        std::string_view line = gdbOutput.substr(start, end == std::string_view::npos ? end : end - start);
        // A backtrace lists the newest frame first, so library frames are passed over until the
        // innermost one in the student's file.
        if (int number = frameLineIn(line, fileName(sourceName)))
            return number;
        start = end == std::string_view::npos ? gdbOutput.size() : end + 1;
    }
    return 0;
}

std::string probedValues(std::string_view gdbOutput)
{
    size_t at = gdbOutput.rfind(kMarker);
    // The marker counts only at the start of a line.
    if (at == std::string_view::npos || (at > 0 && gdbOutput[at - 1] != '\n'))
        return {};
    std::string_view rest = gdbOutput.substr(at + kMarker.size());
    return std::string(rest.substr(0, rest.find('\n')));
}

} // namespace lanque
