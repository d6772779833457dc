#include "CompileReport.h"

#include "BeginnerHints.h"
#include "DiagnosticParser.h"

#include <filesystem>
#include <fstream>

namespace lanque {

namespace {

std::string readPlainFile(const std::string &path, size_t limit)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::vector<Diagnostic> diagnoseCompile(std::string_view log, const std::string &sourcePath,
                                        std::string sourceBytes, const CodePage &page)
{
    SourceText source(std::move(sourceBytes));
    std::vector<Diagnostic> rows = DiagnosticParser(sourcePath, source, page).parse(log);
    addBeginnerHints(rows, source);
    return rows;
}

std::vector<Diagnostic> readCompileReport(const std::string &logPath, const std::string &sourcePath,
                                          const CodePage &page)
{
    std::string log = readPlainFile(logPath, kMaxLogBytes);
    return diagnoseCompile(log, sourcePath, readPlainFile(sourcePath, kMaxLogBytes * 4), page);
}

} // namespace lanque
