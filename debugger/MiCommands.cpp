/*
 * Builds the text of GDB/MI command lines; nothing is sent or remembered here. The commands that
 * look into a stopped program name their thread and frame, so they do not depend on what gdb has
 * selected. Free text such as paths and expressions goes through quoteMi to arrive as one
 * argument.
 */
#include "MiCommands.h"

#include "MiParser.h"
#include "ValueText.h"

namespace lanque::mi {

namespace {

// Starts with a blank so it can follow a command name directly: thread 1, frame 0 give " --thread
// 1 --frame 0".
std::string inFrame(int thread, int frame)
{
    return " --thread " + std::to_string(thread) + " --frame " + std::to_string(frame);
}

} // namespace

std::vector<std::string> setupCommands(bool ownConsole)
{
    // mi-async must be on before the program starts, so that gdb still takes commands such as
    // -exec-interrupt while it runs. Confirmation and paging are off because nobody is there to
    // answer a prompt. skip is a console command, hence -interpreter-exec with the whole command
    // quoted as one argument.
    std::vector<std::string> commands = {
        "-gdb-set mi-async on",
        "-gdb-set confirm off",
        "-gdb-set pagination off",
        "-enable-pretty-printing",
        "-gdb-set print elements " + std::to_string(kShownElements),
        "-gdb-set print repeats unlimited",
        "-gdb-set print null-stop on",
        "-interpreter-exec console " + quoteMi("skip -rfu ^(std|__gnu_cxx|__cxxabiv1)::"),
    };
    if (ownConsole)
        commands.push_back("-gdb-set new-console on");
    return commands;
}

// gdb hands the words to the shell with its own escapes added, so the
// path goes bare: a terminal's path (/dev/pts/3) has no sign the shell reads.
std::string programStreams(const std::string &ttyPath)
{
    // 2>&1 comes last so that errors follow the output already sent to the terminal. The arguments
    // take effect at the next run(), so this goes first.
    return "-exec-arguments < " + ttyPath + " > " + ttyPath + " 2>&1";
}

std::string breakAt(const std::string &file, int line, bool temporary)
{
    return std::string("-break-insert ") + (temporary ? "-t " : "") + "--source " + quoteMi(file) + " --line " +
           std::to_string(line);
}

// With -t gdb deletes the breakpoint by itself when it is first hit.
std::string breakAtMain() { return "-break-insert -t main"; }
std::string deleteBreakpoint(int number) { return "-break-delete " + std::to_string(number); }

std::string run() { return "-exec-run"; }
std::string continueRun() { return "-exec-continue"; }
std::string next() { return "-exec-next"; }
std::string step() { return "-exec-step"; }
std::string finish() { return "-exec-finish"; }
std::string interrupt() { return "-exec-interrupt"; }
std::string exit() { return "-gdb-exit"; }

std::string listFrames(int thread) { return "-stack-list-frames --thread " + std::to_string(thread); }

std::string listVariables(int thread, int frame, bool allValues)
{
    return "-stack-list-variables" + inFrame(thread, frame) + (allValues ? " --all-values" : " --simple-values");
}

std::string evaluate(int thread, int frame, const std::string &expression)
{
    return "-data-evaluate-expression" + inFrame(thread, frame) + " " + quoteMi(expression);
}

} // namespace lanque::mi
