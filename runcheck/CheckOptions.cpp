/*
 * Supplies the compile flags and run-time variables of a checked run, which belong together: the
 * Posix flags build in the sanitizers that read these variables, while the Windows trap has no
 * runtime to configure and gets none.
 */
#include "CheckOptions.h"

namespace lanque {

std::vector<std::string> checkFlags(ScriptForm form)
{
    if (form == ScriptForm::Windows)
        return {"-g", "-O0", "-fsanitize=undefined", "-fno-sanitize=integer-divide-by-zero",
                "-fsanitize-undefined-trap-on-error", "-D_GLIBCXX_ASSERTIONS"};
    return {"-g",
            "-O0",
            "-fno-omit-frame-pointer",
            "-fsanitize=address,undefined",
            "-fno-sanitize-recover=all",
            "-D_GLIBCXX_DEBUG"};
}

std::vector<std::pair<std::string, std::string>> checkEnvironment(ScriptForm form)
{
    if (form == ScriptForm::Windows)
        return {};
    // abort_on_error gives status 128 + 6 = 134, the one posixRunAndTell tests before it credits
    // the report.
    return {{"ASAN_OPTIONS", "detect_leaks=0:handle_abort=1:abort_on_error=1"},
            {"UBSAN_OPTIONS", "print_stacktrace=1:abort_on_error=1"}};
}

} // namespace lanque
