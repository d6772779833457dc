// Reading what arrives at the browser listener: the input is taken as the
// bytes of an HTTP request, and both the body it carries and the whole input
// are read as a pushed problem. Whatever they hold, reading ends without a
// crash or a stack overflow, a refusal has a status the listener answers
// with, and a problem taken keeps to the caps on cases, their bytes and the
// time limit.

#include "FuzzSupport.h"
#include "HttpRequest.h"
#include "ProblemMessage.h"
#include "SampleSettings.h"

#include <cstdint>
#include <string_view>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

void checkProblem(std::string_view json)
{
    ProblemReading reading = readProblem(json);
    expect(!(reading.problem && !reading.refusal.empty()), "a problem taken has no refusal");
    if (!reading.problem)
        return;
    const SampleSet &set = reading.problem->samples;
    expect(set.cases.size() <= kMostPushedCases, "at most kMostPushedCases cases");
    size_t bytes = 0;
    for (const SampleCase &sample : set.cases)
        bytes += sample.input.size() + sample.expected.size();
    expect(bytes <= kMostPushedCaseBytes, "at most kMostPushedCaseBytes of cases");
    expect(!set.timeLimitMs || (*set.timeLimitMs >= 1 && *set.timeLimitMs <= kMostCaseTimeMs),
           "a time limit within what a case may have");
    expect(!set.memoryLimitMb || *set.memoryLimitMb >= 1, "a memory limit is positive");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    HttpRequest request = readHttpRequest(input);
    if (request.state == HttpRequest::Refused) {
        int s = request.status;
        expect(s == 400 || s == 403 || s == 405 || s == 411 || s == 413 || s == 415 || s == 431,
               "a refusal has a status the listener answers with");
    }
    if (request.state == HttpRequest::Complete) {
        expect(request.body.size() <= kMaxRequestBody, "a body within kMaxRequestBody");
        checkProblem(request.body);
    }
    checkProblem(input);
    return 0;
}
