#pragma once

#include "CodePage.h"
#include "Diagnostic.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanque {

// The rows the editor shows for one compile: g++'s output read for the
// source (DiagnosticParser), given beginner hints (BeginnerHints), the root
// cause first (RowFolding), their messages in Chinese (MessageForms, g++'s
// own words kept in `english`) and their columns counted in the UTF-8 form
// of the source, as the editor holds it.
// sourcePath is the path exactly as g++ was given it, sourceBytes what it
// compiled, in `page`.
std::vector<Diagnostic> diagnoseCompile(std::string_view log, const std::string &sourcePath,
                                        std::string sourceBytes, const CodePage &page);

// The same, read from the log and the source the compile script left on
// disk. A file that is missing, is not a regular file or is larger than
// its limit reads as empty.
// Limitation: a log above kMaxLogBytes (endless template errors) gives no
// rows at all.
std::vector<Diagnostic> readCompileReport(const std::string &logPath, const std::string &sourcePath,
                                          const CodePage &page);

// The report of a compile-and-run, from its log: the source is the one the
// run plan put beside it; once the program has ended, a crash adds its row
// (RunOutcome) from the status file beside them, and a checked run (one
// that left a report) the fault its checks found; `analysing`: gdb is still
// at work on it (runRows).
std::vector<Diagnostic> readRunReport(const std::string &logPath, const CodePage &page, bool analysing = false);

// The report of a compile that found no g++ to run: one row, whose hint
// (Chinese) says to install it with 关于 → 安装环境.
std::vector<Diagnostic> noCompilerReport();

inline constexpr size_t kMaxLogBytes = 16 << 20;
inline constexpr size_t kMaxSourceBytes = 64 << 20;

} // namespace lanque
