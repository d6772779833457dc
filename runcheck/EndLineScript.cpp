/*
 * Builds, as lines of sh or cmd, the part of a run script that times the program, saves its status
 * to a file and prints the end line. Both builders keep one order: run, capture the status, pick a
 * cause from exitCauses, let a checked run's report override it, print. The wording comes from the
 * same constants as endLine, so script and editor agree.
 */
#include "EndLineScript.h"

#include "CodePage.h"
#include "ExitStatus.h"

namespace lanque {

namespace {

// The end line as a printf-style format: seconds, hundredths, status and,
// for a crash, the cause.
std::string endFormat(const char *prefix, const char *seconds, const char *code, const char *cause)
{
    // In the Posix script this text is printf's format, so the shared pieces must hold no percent
    // sign; the cause goes in as an argument.
    std::string format = std::string(prefix) + seconds + kSecondsThenCode + code;
    return cause ? format + kCauseSeparator + cause : format;
}

std::string windowsClock(const char *name)
{
    // Gives the time of day in hundredths of a second. The 1 put before each pair and the -100
    // after it keep set /a from reading 08 or 09 as octal: 09:05:03.07 gives (109-100)*360000 +
    // 5*6000 + 3*100 + 7 = 3270307.
    std::string v = std::string("(1%") + name;
    return "(" + v + ":~0,2%-100)*360000+" + v + ":~3,2%-100)*6000+" + v + ":~6,2%-100)*100+" + v +
           ":~9,2%-100))";
}

} // namespace

std::vector<std::string> posixRunAndTell(const std::string &program, const std::string &statusPath,
                                         const CodePage &page, const std::string &reportPath)
{
    // code=$? must directly follow the program, as the next command replaces $?. The clock is in
    // nanoseconds, so dividing by 1000000 gives milliseconds.
    std::vector<std::string> lines{"start=$(date +%s%N)", program, "code=$?", "end=$(date +%s%N)",
                                   "ms=$(( (end - start) / 1000000 ))",
                                   "printf '%d %d\\n' \"$code\" \"$ms\" > " + statusPath, "case \"$code\" in"};
    for (const ExitCause &cause : exitCauses(ScriptForm::Posix))
        lines.push_back(std::to_string(cause.code) + ") why='" + page.fromUtf8(cause.sentence) + "' ;;");
    // 1234 ms gives 1 and 23, printed as 1.23; %02d keeps the zero of 1.05.
    std::string times = " $((ms / 1000)) $((ms % 1000 / 10)) \"$code\"";
    lines.insert(lines.end(), {"*) why='' ;;", "esac"});
    if (!reportPath.empty())
        // The checks end the program with an abort (CheckOptions); sh also
        // writes its note of any signal into the report.
        lines.push_back("[ \"$code\" = " + std::to_string(kPosixAbortStatus) + " ] && [ -s " + reportPath + " ] && why='" +
                        page.fromUtf8(kCheckedCause) + "'");
    lines.insert(lines.end(),
                 {"if [ -n \"$why\" ]; then",
                  "printf '\\n" + page.fromUtf8(endFormat(kCrashedPrefix, "%d.%02d", "%d", "%s")) + "\\n'" + times +
                      " \"$why\"",
                  "else", "printf '\\n" + page.fromUtf8(endFormat(kEndedPrefix, "%d.%02d", "%d", nullptr)) +
                              "\\n'" + times,
                  "fi"});
    return lines;
}

// cmd's %ERRORLEVEL% is signed: a cause is tested in both forms.
std::vector<std::string> windowsRunAndTell(const std::string &program, const std::string &statusPath,
                                           const CodePage &page, const std::string &reportPath)
{
    // Blanks in %TIME% become zeros so the fixed offsets hold before ten o'clock. A negative
    // difference means midnight passed, and 8640000 is one day in hundredths. The redirection
    // comes first on its line because a digit right before > would be taken as a handle number.
    std::vector<std::string> lines{"set \"t0=%TIME: =0%\"", program, "set \"code=%ERRORLEVEL%\"",
                                   "set \"t1=%TIME: =0%\"",
                                   "set /a \"cs=" + windowsClock("t1") + "-" + windowsClock("t0") + "\"",
                                   "if %cs% lss 0 set /a cs+=8640000",
                                   "set /a \"sec=cs/100, frac=cs%%100, ms=cs*10\"",
                                   "if %frac% lss 10 set \"frac=0%frac%\"", ">" + statusPath + " echo %code% %ms%",
                                   "set \"why=\""};
    for (const ExitCause &cause : exitCauses(ScriptForm::Windows)) {
        std::string set = " set \"why=" + page.fromUtf8(cause.sentence) + "\"";
        lines.push_back("if \"%code%\"==\"" + std::to_string(cause.code) + "\"" + set);
        // Statuses from 2^31 up also get a signed test: 3221225620 - 4294967296 = -1073741676. The
        // small ones, 3 and 1816, read the same in both forms.
        if (cause.code >= (1LL << 31))
            lines.push_back("if \"%code%\"==\"" + std::to_string(cause.code - (1LL << 32)) + "\"" + set);
    }
    if (!reportPath.empty()) {   // as explainCheckedExit reads it
        // Must precede the next line: status 3 with an empty report clears why, so it is told as a
        // plain return and not as a finding.
        lines.push_back("if \"%code%\"==\"" + std::to_string(kWindowsAbortStatus) + "\" for %%r in (" + reportPath +
                        ") do if %%~zr equ 0 set \"why=\"");
        // Every other crash of a checked run gets its row (the checks' trap
        // and the processor's faults write no report).
        lines.push_back("if defined why set \"why=" + page.fromUtf8(kCheckedCause) + "\"");
    }
    // Uses goto instead of a parenthesised block, since a ) in the expanded cause would close the
    // block early.
    lines.insert(lines.end(),
                 {"echo.", "if not defined why goto ended",
                  "echo " + page.fromUtf8(endFormat(kCrashedPrefix, "%sec%.%frac%", "%code%", "%why%")),
                  "goto told", ":ended", "echo " + page.fromUtf8(endFormat(kEndedPrefix, "%sec%.%frac%", "%code%", nullptr)),
                  ":told"});
    return lines;
}

} // namespace lanque
