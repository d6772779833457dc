// Reading gdb's MI channel, where the program's own output arrives too:
// whatever a line holds, it is read without a crash or a stack overflow, a
// line that is not MI keeps its bytes (less a CR at the end), and a value's
// text made readable is valid UTF-8.

#include "FuzzSupport.h"
#include "MiParser.h"
#include "ValueText.h"

#include <cstdint>
#include <string_view>

using namespace lanque;
using namespace lanque::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view line(reinterpret_cast<const char *>(data), size);
    MiRecord record = parseMiLine(line);
    std::string_view kept = line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
    if (record.kind == MiRecord::Kind::Other)
        expectSame(record.text, kept, "a line that is not MI is kept as it came");
    expect(record.token >= -1, "a token is none or a number");
    std::string value = readableValue(std::string(line), CodePage::utf8());
    expect(isValidUtf8(value), "a readable value is UTF-8");
    withArrayCount(value, std::string(line));
    return 0;
}
