// format_bench: what the layout library costs against a line's length (it
// grows with the square of the length), 整理代码 at the longest lines it
// takes, and a long text of ordinary lines for scale. Prints "name value"
// lines, milliseconds.
#include "CodeTidier.h"
#include "FormatOptions.h"
#include "LibraryCall.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// One statement of about `bytes` bytes: a chain of << on one line, the
// library's slowest kind.
std::string longLine(size_t bytes)
{
    std::string line = "int main(){cout";
    while (line.size() < bytes)
        line += "<<x";
    return line + ";}\n";
}

std::string ordinaryText(int lines)
{
    std::string text = "int main(){\nint s=0;\n";
    for (int i = 0; i < lines; ++i)
        text += "for(int i=0;i<" + std::to_string(i) + ";i++){s+=i*2;}\n";
    return text + "return s;\n}\n";
}

// The library alone, without the bound on line length that tidyText keeps.
double libraryMs(const std::string &text)
{
    auto start = Clock::now();
    std::optional<std::string> out = lanque::callLibrary(text, lanque::libraryOptionText({"", 4, true}));
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!out)
        std::fprintf(stderr, "  the library gave nothing\n");
    return ms;
}

double tidyMs(const std::string &text)
{
    auto start = Clock::now();
    lanque::TidiedText tidied = lanque::tidyText(text, {"", 4, true});
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!tidied.ok)
        std::fprintf(stderr, "  refused (%zu bytes): %s\n", text.size(), tidied.error.c_str());
    return ms;
}

} // namespace

int main()
{
    for (size_t bytes : {500u, 1000u, 2000u, 4000u, 8000u})
        std::printf("library_line_%zu_ms %.1f\n", bytes, libraryMs(longLine(bytes)));
    std::string two = longLine(1990) + longLine(1990);
    std::printf("tidy_two_2000_lines_ms %.1f\n", tidyMs(two));
    std::printf("tidy_ordinary_10000_lines_ms %.1f\n", tidyMs(ordinaryText(10000)));
    return 0;
}
