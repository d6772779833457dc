// format_bench: what 整理代码 costs against a line's length (the library's
// layout of one line grows with the square of its length), and a long text
// of ordinary lines for scale. Prints "name value" lines, milliseconds.
#include "CodeTidier.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// One statement of about `bytes` bytes: a sum of many terms on one line.
std::string longLine(size_t bytes)
{
    std::string line = "int main(){int s=0";
    while (line.size() < bytes)
        line += "+s*2";
    return line + ";return s;}\n";
}

std::string ordinaryText(int lines)
{
    std::string text = "int main(){\nint s=0;\n";
    for (int i = 0; i < lines; ++i)
        text += "for(int i=0;i<" + std::to_string(i) + ";i++){s+=i*2;}\n";
    return text + "return s;\n}\n";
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
    for (size_t bytes : {1000u, 2000u, 4000u, 8000u, 16000u})
        std::printf("tidy_line_%zu_ms %.1f\n", bytes, tidyMs(longLine(bytes)));
    std::printf("tidy_ordinary_10000_lines_ms %.1f\n", tidyMs(ordinaryText(10000)));
    return 0;
}
