#include "DiagnosticText.h"

namespace lanque {

namespace {

const char *kindOf(const Diagnostic &d)
{
    if (d.atRunTime)
        return "运行错误";
    if (d.severity == Severity::Note)
        return "附注";
    return d.severity == Severity::Warning ? "警告" : "错误";
}

} // namespace

std::string consoleRows(const std::vector<Diagnostic> &diagnostics)
{
    std::string out;
    for (const Diagnostic &d : diagnostics) {
        out += std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + kindOf(d) + ": " + d.message + "\n";
        if (!d.hint.empty())
            out += "  提示: " + d.hint + "\n";
    }
    return out;
}

std::string listRow(const Diagnostic &d)
{
    std::string row = d.line > 0 ? "第" + std::to_string(d.line) + "行 " : std::string();
    row += std::string(kindOf(d)) + "：" + d.message;
    if (!d.hint.empty())
        row += "\n提示：" + d.hint;
    return row;
}

} // namespace lanque
