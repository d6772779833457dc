// Reading what a checked program left on standard error, where the program
// itself may write anything: the input's first line (up to a NUL) is the
// source's name, the rest the report and gdb's output. Whatever they hold,
// reading ends without a crash or an exception, a place is none or a line
// and column in range, a fault found has a message of bounded length, and
// the faulting line's names are names.

#include "FaultReader.h"
#include "FuzzSupport.h"
#include "LineNames.h"
#include "ValueProbe.h"

#include <cctype>
#include <cstdint>
#include <string_view>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

bool isName(const std::string &name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    size_t split = input.find('\0');
    std::string source(input.substr(0, split == std::string_view::npos ? 0 : split));
    std::string_view report = split == std::string_view::npos ? input : input.substr(split + 1);
    RunFault fault = readFaultReport(report, source.empty() ? "test.cpp" : source);
    expect(fault.line >= 0 && fault.line <= 10'000'000 && fault.column >= 0, "a place is none or in range");
    expect(fault.found || fault.message.empty(), "no fault, no message");
    expect(fault.message.size() <= 4 * kMaxShownBytes + 1000, "a message is of bounded length");
    int line = faultLineOf(report, source);
    expect(line >= 0 && line <= 999'999'999, "gdb's line is none or at most nine digits");
    probedValues(report);
    for (const std::string &name : namesOnLine(report.substr(0, std::min<size_t>(report.size(), 4096))))
        expect(isName(name), "a name on the line is a name");
    return 0;
}
