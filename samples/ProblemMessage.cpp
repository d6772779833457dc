/*
 * Turns the JSON of a pushed problem into a Problem, or into nothing with an optional reason for
 * the user. Checks run from cheap to costly: nesting depth on the raw text, then the parse, then
 * the count and size of the tests, and only then are the cases copied. Any step that fails ends
 * the reading, so no partly filled problem comes out.
 */
#include "ProblemMessage.h"

#include "SampleSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace lanque {

namespace {

using Json = nlohmann::json;

constexpr double kMostMemoryMb = 1 << 20;

// Whether arrays and objects nest at most `most` deep, strings skipped; the
// parser is not shown a text it would spend long on.
bool nestsAtMost(std::string_view json, int most)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        // An escaped character is skipped with its backslash, so \" does not end the string.
        if (inString && c == '\\')
            ++i;
        else if (c == '"')
            inString = !inString;
        else if (!inString && (c == '[' || c == '{') && ++depth > most)
            return false;
        else if (!inString && (c == ']' || c == '}'))
            --depth;
    }
    return true;
}

// Gives 0 for a missing key or a value that is not a number; both callers take 0 or less as no
// limit.
double positiveNumber(const Json &object, const char *key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0;
}

std::optional<int> memoryLimit(const Json &object)
{
    double mb = positiveNumber(object, "memoryLimit");
    if (!(mb > 0))
        return std::nullopt;
    // Capped before the cast, as a double beyond int's range must not be converted, and rounded up
    // so that 0.5 does not become 0: 256.5 gives 257.
    return static_cast<int>(std::ceil(std::min(mb, kMostMemoryMb)));
}

std::optional<SampleCase> parseTest(const Json &test)
{
    if (!test.is_object() || !test.contains("input") || !test.contains("output") || !test["input"].is_string() ||
        !test["output"].is_string())
        return std::nullopt;
    return SampleCase{test["input"].get<std::string>(), test["output"].get<std::string>()};
}

// Why the tests are more than a push may bring; empty when they are not.
std::string overLimits(const Json &tests)
{
    if (tests.size() > kMostPushedCases)
        return "浏览器发来的题目有 " + std::to_string(tests.size()) + " 个样例，超过了 " +
               std::to_string(kMostPushedCases) + " 个，没有接收";
    size_t bytes = 0;
    for (const Json &test : tests) {
        for (const char *key : {"input", "output"}) {
            // Malformed tests are passed over here without counting; parseTest turns them down
            // later.
            if (test.is_object() && test.contains(key) && test[key].is_string())
                bytes += test[key].get_ref<const std::string &>().size();
        }
    }
    if (bytes > kMostPushedCaseBytes)
        return "浏览器发来的题目的样例共 " + std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB，超过了 " +
               std::to_string(kMostPushedCaseBytes >> 20) + " MB，没有接收";
    return {};
}

} // namespace

ProblemReading readProblem(std::string_view json)
{
    if (!nestsAtMost(json, kMostJsonDepth))
        return {};
    // With false, a syntax error gives a discarded value instead of an exception, and is_object()
    // below is false for it.
    Json root = Json::parse(json, nullptr, false);
    if (!root.is_object() || !root.contains("tests") || !root["tests"].is_array())
        return {};
    if (std::string refusal = overLimits(root["tests"]); !refusal.empty())
        return {std::nullopt, refusal};
    Problem problem;
    if (root.contains("name") && root["name"].is_string())
        problem.name = root["name"].get<std::string>();
    for (const Json &test : root["tests"]) {
        std::optional<SampleCase> sample = parseTest(test);
        // One bad test drops the whole problem, without a refusal text.
        if (!sample)
            return {};
        problem.samples.cases.push_back(std::move(*sample));
    }
    problem.samples.timeLimitMs = caseTimeLimit(positiveNumber(root, "timeLimit"));
    problem.samples.memoryLimitMb = memoryLimit(root);
    return {std::move(problem), {}};
}

std::optional<Problem> parseProblem(std::string_view json)
{
    return readProblem(json).problem;
}

} // namespace lanque
