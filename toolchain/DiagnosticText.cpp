/*
 * Formats finished diagnostics as Chinese text for the console, the problem list and the tooltip.
 * The list row only counts the folded rows, while the console and the tooltip spell them out.
 */
#include "DiagnosticText.h"

namespace lanque {

namespace {

const char *kindOf(const Diagnostic &d)
{
    // Tested before the severity, so a run-time row reads 运行错误 whatever its severity.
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
        for (const DiagnosticNote &row : d.cascade)
            out += "  由此引起: " + std::to_string(row.line) + ":" + std::to_string(row.column) + ": " + row.message + "\n";
    }
    return out;
}

std::string listRow(const Diagnostic &d)
{
    std::string row = d.line > 0 ? "第" + std::to_string(d.line) + "行 " : std::string();
    row += std::string(kindOf(d)) + "：" + d.message;
    if (!d.hint.empty())
        row += "\n提示：" + d.hint;
    if (!d.cascade.empty())
        row += "\n（后面还有 " + std::to_string(d.cascade.size()) + " 条错误由此引起，改好这一处就会消失）";
    return row;
}

std::string rowDetail(const Diagnostic &d)
{
    // A message left untranslated equals `english`, and repeating it would tell the reader
    // nothing.
    std::string detail = d.english.empty() || d.english == d.message ? std::string() : "g++ 原文：" + d.english;
    for (const DiagnosticNote &row : d.cascade) {
        // The break goes between entries only, so the text neither starts nor ends with an empty
        // line.
        detail += detail.empty() ? "" : "\n";
        detail += "由此引起：第" + std::to_string(row.line) + "行 " + row.message;
    }
    return detail;
}

} // namespace lanque
