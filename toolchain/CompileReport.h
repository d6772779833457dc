#pragma once

#include "CodePage.h"
#include "Diagnostic.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The rows the editor shows for one compile: g++'s output read for the
// source (DiagnosticParser) and given beginner hints (BeginnerHints).
// sourcePath is the path exactly as g++ was given it, sourceBytes what it
// compiled, in `page`.
std::vector<Diagnostic> diagnoseCompile(std::string_view log, const std::string &sourcePath,
                                        std::string sourceBytes, const CodePage &page);

// The same, read from the log and the source the compile script left on
// disk. A file that is missing or is not a plain file reads as empty; only
// the first kMaxLogBytes of a log are read.
std::vector<Diagnostic> readCompileReport(const std::string &logPath, const std::string &sourcePath,
                                          const CodePage &page);

inline constexpr size_t kMaxLogBytes = 4 << 20;

} // namespace lanque
