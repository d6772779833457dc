#pragma once

#include "ChildProcess.h"
#include "Terminal.h"

#include <string>
#include <string_view>
#include <vector>

// Steps both launchers take, each giving the user a message (UTF-8) when it
// fails.
namespace lanque::launch {

// The private temporary folder (ends in the separator); false when there is
// none to use.
bool privateFolder(std::string &path, std::string &problem);
// Deletes what is at the path (a file left there by anyone) and writes a
// new file with the mode.
bool writeFresh(const std::string &path, std::string_view bytes, unsigned mode, std::string &problem);
// Deletes the file if it is there.
bool removeOld(const std::string &path, std::string &problem);
// Starts the command in the terminal, in `folder` when one is given,
// without waiting for it.
ChildProcess startShown(const TerminalChoice &terminal, const std::vector<std::string> &command,
                        const std::string &shownName, std::string &problem, const std::string &folder = {});
// Starts the command with no console (an empty terminal prefix), its output
// capped and the program ended with the editor (ChildProcess::startAttached).
ChildProcess startAttached(const std::vector<std::string> &command, const std::string &shownName,
                           std::string &problem, const std::string &folder);

} // namespace lanque::launch
