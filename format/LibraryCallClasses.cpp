#include "LibraryCall.h"

#include "StringLineSource.h"

#include <array>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string_view>

// The library's formatter class driven directly, for a copy of the library
// that has its classes but not its C entry point and option parser. Each
// line of libraryOptionText's text is turned into the setter calls that
// option makes in the library's own parser.
namespace lanque {

namespace {

using astyle::ASFormatter;
using Apply = void (*)(ASFormatter &formatter, std::string_view value);

struct NamedStyle {
    std::string_view name;
    astyle::FormatStyle style;
};

// Every style name the library's parser knows, whether or not set.ini may
// name it, so both forms of the call give the same text for any.
constexpr std::array<NamedStyle, 25> kStyles = {{
    {"allman", astyle::STYLE_ALLMAN}, {"bsd", astyle::STYLE_ALLMAN}, {"break", astyle::STYLE_ALLMAN},
    {"java", astyle::STYLE_JAVA}, {"attach", astyle::STYLE_JAVA}, {"kr", astyle::STYLE_KR},
    {"k&r", astyle::STYLE_KR}, {"k/r", astyle::STYLE_KR}, {"stroustrup", astyle::STYLE_STROUSTRUP},
    {"whitesmith", astyle::STYLE_WHITESMITH}, {"vtk", astyle::STYLE_VTK}, {"ratliff", astyle::STYLE_RATLIFF},
    {"banner", astyle::STYLE_RATLIFF}, {"gnu", astyle::STYLE_GNU}, {"linux", astyle::STYLE_LINUX},
    {"knf", astyle::STYLE_LINUX}, {"horstmann", astyle::STYLE_HORSTMANN}, {"run-in", astyle::STYLE_HORSTMANN},
    {"1tbs", astyle::STYLE_1TBS}, {"otbs", astyle::STYLE_1TBS}, {"google", astyle::STYLE_GOOGLE},
    {"mozilla", astyle::STYLE_MOZILLA}, {"pico", astyle::STYLE_PICO}, {"lisp", astyle::STYLE_LISP},
    {"python", astyle::STYLE_LISP},
}};

void setStyle(ASFormatter &formatter, std::string_view name)
{
    for (const NamedStyle &s : kStyles)
        if (s.name == name)
            formatter.setFormattingStyle(s.style);
}

// An indentation the library's parser accepts: 2 to 20 columns; any other
// keeps its default, as the parser does.
int indentWidth(std::string_view value)
{
    int width = std::atoi(std::string(value).c_str());
    return width >= 2 && width <= 20 ? width : 0;
}

struct Option {
    std::string_view name; // the option, or its prefix up to the value
    Apply apply;
};

const std::array<Option, 11> kOptions = {{
    {"mode=c", [](ASFormatter &f, std::string_view) { f.setCStyle(); f.setModeManuallySet(true); }},
    {"style=", setStyle},
    {"indent=spaces=", [](ASFormatter &f, std::string_view v) { if (int w = indentWidth(v)) f.setSpaceIndentation(w); }},
    {"indent=tab=", [](ASFormatter &f, std::string_view v) { if (int w = indentWidth(v)) f.setTabIndentation(w, false); }},
    {"pad-oper", [](ASFormatter &f, std::string_view) { f.setOperatorPaddingMode(true); }},
    {"pad-comma", [](ASFormatter &f, std::string_view) { f.setCommaPaddingMode(true); }},
    {"pad-header", [](ASFormatter &f, std::string_view) { f.setParensHeaderPaddingMode(true); }},
    {"indent-switches", [](ASFormatter &f, std::string_view) { f.setSwitchIndent(true); }},
    {"indent-col1-comments", [](ASFormatter &f, std::string_view) { f.setIndentCol1CommentsMode(true); }},
    {"keep-one-line-blocks", [](ASFormatter &f, std::string_view) { f.setBreakOneLineBlocksMode(false); }},
    {"keep-one-line-statements", [](ASFormatter &f, std::string_view) { f.setBreakOneLineStatementsMode(false); }},
}};

// One option line: a name alone, or a name ending in '=' and its value.
// Limitation: an unknown option is skipped, as the library skips it.
void applyOption(ASFormatter &formatter, std::string_view line)
{
    for (const Option &o : kOptions) {
        bool prefix = o.name.ends_with('=');
        if (prefix ? line.starts_with(o.name) : line == o.name)
            o.apply(formatter, line.substr(prefix ? o.name.size() : line.size()));
    }
}

void applyOptions(ASFormatter &formatter, const std::string &options)
{
    std::istringstream lines(options);
    for (std::string line; std::getline(lines, line);)
        applyOption(formatter, line);
}

// The formatter's lines joined by the source's line end, as the library's
// entry point writes them (including a line left over at the very end).
std::string formatLines(ASFormatter &formatter, StringLineSource &source)
{
    std::string out;
    while (formatter.hasMoreLines()) {
        out += formatter.nextLine();
        if (formatter.hasMoreLines())
            out += source.outputLineEnd();
        else if (formatter.getIsLineReady())
            out += source.outputLineEnd() + formatter.nextLine();
    }
    return out;
}

} // namespace

std::optional<std::string> callLibrary(const std::string &source, const std::string &options)
{
    try {
        ASFormatter formatter;
        applyOptions(formatter, options);
        StringLineSource lines(source);
        formatter.init(&lines);
        return formatLines(formatter, lines);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

} // namespace lanque
