// Reading g++'s output: the input is the log, its first line (up to a
// NUL) the compiled source. Whatever it holds, parsing ends without a
// crash or a stack overflow, keeps at most kMaxRows rows, and every row has
// a place that is none (0:0) or a line and a column counted from 1.

#include "CompileReport.h"
#include "DiagnosticParser.h"
#include "FuzzSupport.h"

#include <cstdint>
#include <string_view>

using namespace lanque;
using namespace lanque::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    size_t split = input.find('\0');
    std::string source(input.substr(0, split == std::string_view::npos ? 0 : split));
    std::string_view log = split == std::string_view::npos ? input : input.substr(split + 1);
    std::vector<Diagnostic> rows = diagnoseCompile(log, "test.cpp", source, CodePage::utf8());
    expect(rows.size() <= DiagnosticParser::kMaxRows, "at most kMaxRows rows");
    for (const Diagnostic &row : rows) {
        expect(row.line >= 0 && row.column >= 0, "no place is negative");
        expect((row.line == 0) == (row.column == 0), "a place is 0:0 or a line and a column");
    }
    return 0;
}
