#include "ProblemMessage.h"

#include <nlohmann/json.hpp>

namespace lanque {

namespace {

using Json = nlohmann::json;

std::optional<int> positiveInt(const Json &object, const char *key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_number() || found->get<double>() <= 0 || found->get<double>() > 1e9)
        return std::nullopt;
    return static_cast<int>(found->get<double>());
}

std::optional<SampleCase> parseTest(const Json &test)
{
    if (!test.is_object() || !test.contains("input") || !test.contains("output") || !test["input"].is_string() ||
        !test["output"].is_string())
        return std::nullopt;
    return SampleCase{test["input"].get<std::string>(), test["output"].get<std::string>()};
}

} // namespace

std::optional<Problem> parseProblem(std::string_view json)
{
    Json root = Json::parse(json, nullptr, false);
    if (!root.is_object() || !root.contains("tests") || !root["tests"].is_array())
        return std::nullopt;
    Problem problem;
    if (root.contains("name") && root["name"].is_string())
        problem.name = root["name"].get<std::string>();
    for (const Json &test : root["tests"]) {
        std::optional<SampleCase> sample = parseTest(test);
        if (!sample)
            return std::nullopt;
        problem.samples.cases.push_back(std::move(*sample));
    }
    problem.samples.timeLimitMs = positiveInt(root, "timeLimit");
    problem.samples.memoryLimitMb = positiveInt(root, "memoryLimit");
    return problem;
}

} // namespace lanque
