// sample_bench: the cost of judging 100 cases of a trivial program (the
// runner with its limits, then the comparison) against a plain shell loop
// running the same program 100 times with the same input, in the same run.
// Prints "name value" lines; the goal is a ratio of at most 1.5.
#include "JudgeComparison.h"
#include "PrivateDir.h"
#include "SampleJudge.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCases = 100;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double runnerMs(const std::string &program, const lanque::SampleCase &sample)
{
    auto start = Clock::now();
    for (int i = 0; i < kCases; ++i) {
        lanque::CaseVerdict verdict = lanque::judgeSample(program, sample, {});
        if (verdict.kind != lanque::CaseVerdict::Accepted)
            std::fprintf(stderr, "  warning: case %d: %s\n", i, lanque::verdictName(verdict.kind).c_str());
    }
    return msSince(start);
}

double shellMs(const std::string &program, const std::string &folder)
{
    std::ofstream(folder + "loop.sh") << "cd \"$1\" || exit 1\ni=0\nwhile [ $i -lt " << kCases
                                      << " ]; do \"$2\" <in.txt >out.txt; i=$((i+1)); done\n";
    auto start = Clock::now();
    if (std::system(("sh '" + folder + "loop.sh' '" + folder + "' '" + program + "'").c_str()) != 0)
        std::fprintf(stderr, "  warning: the shell loop failed\n");
    return msSince(start);
}

} // namespace

int main()
{
    lanque::PrivateDir dir = lanque::privateTempDir();
    std::string folder = dir.path + "bench-" + std::to_string(getpid()) + "/";
    std::system(("mkdir -p '" + folder + "'").c_str());
    std::ofstream(folder + "sum.cpp") << "#include <cstdio>\nint main(){int a,b;std::scanf(\"%d%d\",&a,&b);"
                                         "std::printf(\"%d\\n\",a+b);}\n";
    std::ofstream(folder + "in.txt") << "3 4\n";
    std::string program = folder + "sum";
    if (!lanque::buildForSamples(folder + "sum.cpp", program).built) {
        std::fprintf(stderr, "sample_bench: g++ could not build the program\n");
        return 1;
    }
    lanque::SampleCase sample{"3 4\n", "7\n"};
    double shell = shellMs(program, folder);
    double runner = runnerMs(program, sample);
    std::system(("rm -rf '" + folder + "'").c_str());
    std::printf("samples_100_cases_ms %.1f\n", runner);
    std::printf("shell_loop_100_runs_ms %.1f\n", shell);
    std::printf("samples_vs_shell_ratio %.3f\n", runner / shell);
    return 0;
}
