#pragma once

#include "CaseRunner.h"
#include "DifferenceExplainer.h"
#include "RunFailure.h"

#include <string>

namespace lanque {

// What one sample came to, for the panel and for `lanque --test`.
struct CaseVerdict {
    enum Kind { Accepted, WrongAnswer, TimeLimit, RuntimeError, OutputLimit, MemoryLimit, NotRun };

    Kind kind = NotRun;
    int timeMs = 0;
    std::int64_t peakMemoryKb = 0;
    std::string explanation;   // why it failed, or a note on a pass; Chinese
    Difference difference;     // WrongAnswer: where and what
    std::string output;        // what the program printed, up to the cap
};

// The verdict's Chinese name: 通过, 答案错误, 超时, 运行错误, 输出太多, 超出内存.
std::string verdictName(CaseVerdict::Kind kind);

// Judges one run against the expected output. A program that timed out,
// printed too much or ended badly is judged on that before its output. With
// a memory limit, a bad end is 超出内存 when the program was refused memory
// (std::bad_alloc in what it printed, or no memory left on Windows) or its
// peak came within a tenth of the limit.
// Limitation: a C program that ignores a failed malloc and crashes reads
// as 运行错误 unless its peak was that close.
CaseVerdict judgeRun(const CaseRun &run, const std::string &expected, const CaseLimits &limits,
                     const RunFailureExplainer &explainFailure = explainRunFailure);

// One line for the console: `样例 N：通过  12 毫秒  3.4 MB`, then the
// explanation on a line of its own and, for a wrong answer, the two lines.
std::string verdictRow(int number, const CaseVerdict &verdict);

} // namespace lanque
