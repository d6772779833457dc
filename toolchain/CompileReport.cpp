/*
 * Turns what g++ printed, and how the program's run ended, into the rows the editor shows. The
 * compile log goes through diagnoseCompile, which parses, folds, hints, orders and cuts, and only
 * then translates. The other entry points feed it a log from disk or a made-up one, and
 * readRunReport appends the run's rows afterwards.
 */
#include "CompileReport.h"

#include "BeginnerHints.h"
#include "CompileCommand.h"
#include "DiagnosticParser.h"
#include "MessageForms.h"
#include "RunOutcome.h"
#include "RunPlan.h"
#include "RowFolding.h"

#include "FileRead.h"

namespace lanque {

namespace {

// The row as the editor shows it: columns of the source held in UTF-8,
// the message in Chinese beside g++'s own words.
void toEditorRow(Diagnostic &d, const SourceText &source, const CodePage &page)
{
    if (d.line > 0 && d.column > 0)
        d.column = source.utf8Column(d.line, d.column, page);
    for (DiagnosticNote &note : d.notes)
        note.column = note.line > 0 ? source.utf8Column(note.line, note.column, page) : 0;
    // Folded rows keep no English copy, unlike the row itself; notes stay in English.
    for (DiagnosticNote &row : d.cascade) {
        row.column = row.line > 0 ? source.utf8Column(row.line, row.column, page) : 0;
        row.message = chineseMessage(row.message);
    }
    d.english = d.message;
    d.message = chineseMessage(d.english);
}

} // namespace

std::vector<Diagnostic> diagnoseCompile(std::string_view log, const std::string &sourcePath,
                                        std::string sourceBytes, const CodePage &page)
{
    SourceText source(std::move(sourceBytes));
    std::vector<Diagnostic> rows = DiagnosticParser(sourcePath, source, page).parse(log);
    // Folding and hints still see g++'s English wording and columns in the source's own bytes, so
    // toEditorRow has to come last.
    foldCascades(rows, source);
    addBeginnerHints(rows, source);
    putErrorsFirst(rows);
    if (rows.size() > DiagnosticParser::kMaxRows)   // the rows hints added at notes count too
        rows.resize(DiagnosticParser::kMaxRows);
    for (Diagnostic &d : rows)
        toEditorRow(d, source, page);
    return rows;
}

std::vector<Diagnostic> noCompilerReport()
{
    return diagnoseCompile(std::string(kCompilerProgram) + ": not found", {}, {}, CodePage::utf8());
}

std::vector<Diagnostic> readCompileReport(const std::string &logPath, const std::string &sourcePath,
                                          const CodePage &page)
{
    return diagnoseCompile(readRegularFile(logPath, kMaxLogBytes).bytes, sourcePath,
                           readRegularFile(sourcePath, kMaxSourceBytes).bytes, page);
}

std::vector<Diagnostic> readRunReport(const std::string &logPath, const CodePage &page, bool analysing)
{
    // For `out/log.txt` this is `out/`; for a bare `log.txt`, npos + 1 wraps to 0 and the folder
    // is empty.
    std::string folder = logPath.substr(0, logPath.find_last_of("/\\") + 1);
    RunPlan plan = makeRunPlan(folder, kNativeForm);
    std::vector<Diagnostic> rows = readCompileReport(logPath, plan.sourcePath, page);
    if (std::optional<RunEnd> run = readRunEnd(plan.statusPath, kNativeForm, plan.reportPath)) {
        // Only existence matters here, so a report larger than the zero limit still counts as a
        // checked run.
        bool checked = readRegularFile(plan.reportPath, 0).outcome != FileRead::Missing;
        // Added after the cut to kMaxRows, so a full list cannot push them out.
        for (Diagnostic &row : runRows(run->end, readRunFault(plan, kNativeForm), checked, analysing))
            rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace lanque
