#pragma once

#include <string>
#include <vector>

namespace lanque {

// The GDB/MI commands the debugger sends, as plain data: each function
// gives the command line without its token. Paths and expressions are
// quoted, so blanks, quotes and backslashes reach gdb unchanged.
namespace mi {

// Settings sent once before the program starts: pretty-printers for the
// standard containers, arrays cut after kShownElements, no repeat folding,
// char arrays shown up to their end, standard-library functions skipped by
// step into, and (Windows) a console of its own for the program.
std::vector<std::string> setupCommands(bool ownConsole);
// The program's standard input, output and error on the console's terminal,
// by the shell's redirections: gdb's own way (-inferior-tty-set) also makes
// it the program's controlling terminal, which the console's shell already
// holds, and gdb then writes its warning into the console.
// Limitation: Ctrl+C in the console does not reach the program.
std::string programStreams(const std::string &ttyPath);

std::string breakAt(const std::string &file, int line, bool temporary);
std::string breakAtMain();
std::string deleteBreakpoint(int number);

std::string run();
std::string continueRun();
std::string next();
std::string step();
std::string finish();
std::string interrupt();
std::string exit();

std::string listFrames(int thread);
// Arguments and locals of a frame: with their types (simple values) or
// with every value as gdb prints it.
std::string listVariables(int thread, int frame, bool allValues);
std::string evaluate(int thread, int frame, const std::string &expression);

} // namespace mi

} // namespace lanque
