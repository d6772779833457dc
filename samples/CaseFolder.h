#pragma once

#include "SampleCase.h"

#include <string>

namespace lanque {

// Where a text's samples live: beside the saved file, in plain UTF-8 files
// the user can edit elsewhere too. `NAME.cpp` keeps them in `NAME.tests/`:
// `1.in` and `1.out`, `2.in` and `2.out`, ..., and the problem's limits in
// `limits.ini` (`time=` milliseconds, `memory=` megabytes). An untitled text
// passes its recovery file, so its samples sit beside the kept text and
// survive a crash the same way.
std::string caseFolderFor(const std::string &textPath);

// The samples in the folder, numbered from 1 up to the first number with
// neither file (a missing half reads as empty). A missing folder is an
// empty set; error is set only when a file is there but cannot be read, or
// is a link leading out of the folder (refused, with that reason), and the
// cases before it are returned. limits.ini's time is read as caseTimeLimit
// reads it.
SampleSet loadCases(const std::string &folder, std::string &error);

// Writes the set into the folder, creating it, and removes the files of
// cases past the last; an empty set with no limits removes the folder.
bool saveCases(const std::string &folder, const SampleSet &set, std::string &error);

// For 另存为: the samples of the text at `fromPath` go along to `toPath`'s
// folder (replacing what was there). Nothing to take along is no error.
bool copyCases(const std::string &fromPath, const std::string &toPath, std::string &error);

} // namespace lanque
