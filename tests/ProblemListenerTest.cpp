#include "HttpRequest.h"
#include "ProblemListener.h"
#include "ProblemClient.h"
#include "ProblemMessage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lanque {
namespace {

const char *kProblem = R"({"name":"A. 两数之和","group":"Contest","url":"https://example.org/1",
  "memoryLimit":256,"timeLimit":2000,"interactive":false,
  "tests":[{"input":"1 2\n","output":"3\n"},{"input":"5 7\n","output":"12\n"}],
  "testType":"single","input":{"type":"stdin"},"output":{"type":"stdout"}})";

std::string post(const std::string &body) { return test::httpPost(body); }

TEST(ProblemMessage, ReadsNameTestsAndLimits)
{
    std::optional<Problem> problem = parseProblem(kProblem);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->name, "A. 两数之和");
    ASSERT_EQ(problem->samples.cases.size(), 2u);
    EXPECT_EQ(problem->samples.cases[1].input, "5 7\n");
    EXPECT_EQ(problem->samples.cases[1].expected, "12\n");
    EXPECT_EQ(problem->samples.timeLimitMs, 2000);
    EXPECT_EQ(problem->samples.memoryLimitMb, 256);
}

TEST(ProblemMessage, RefusesWhatIsNotAProblem)
{
    for (const char *json : {"", "{", "[]", "{\"name\":\"x\"}", "{\"tests\":{}}", "{\"tests\":[{\"input\":1}]}",
                             "{\"tests\":[{\"input\":\"1\"}]}", "{\"tests\":[\"a\"]}", "\xff\xfe"})
        EXPECT_FALSE(parseProblem(json)) << json;
    std::optional<Problem> odd = parseProblem(R"({"tests":[],"timeLimit":-5,"memoryLimit":"lots"})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->samples.timeLimitMs);
    EXPECT_FALSE(odd->samples.memoryLimitMb);
}

struct RequestCase {
    std::string bytes;
    HttpRequest::State state;
    int status;
};

TEST(HttpRequest, TakesOnlyACompletePostOfAllowedSize)
{
    const RequestCase cases[] = {
        {post("{}"), HttpRequest::Complete, 200},
        {post("{}").substr(0, 40), HttpRequest::Incomplete, 0},
        {post("{\"a\":1}").substr(0, post("{\"a\":1}").size() - 1), HttpRequest::Incomplete, 0},
        {"GET / HTTP/1.1\r\n\r\n", HttpRequest::Refused, 405},
        {"POST / HTTP/1.1\r\nHost: x\r\n\r\n{}", HttpRequest::Refused, 411},
        {"POST / HTTP/1.1\r\ncontent-length: -1\r\n\r\n", HttpRequest::Refused, 400},
        {"POST / HTTP/1.1\r\nContent-Length: 16777217\r\n\r\n", HttpRequest::Refused, 413},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", HttpRequest::Refused, 400},
        {"POST / HTTP/1.1\r\nX: " + std::string(70000, 'a'), HttpRequest::Refused, 431},
    };
    for (const RequestCase &c : cases) {
        HttpRequest request = readHttpRequest(c.bytes);
        EXPECT_EQ(request.state, c.state) << c.bytes.substr(0, 60);
        EXPECT_EQ(request.status, c.status) << c.bytes.substr(0, 60);
    }
    EXPECT_EQ(readHttpRequest(post("{\"x\":2}") + "extra").body, "{\"x\":2}");
}

std::string send(int port, const std::string &bytes) { return test::sendToPort(port, bytes); }

std::vector<Problem> waitForProblems(ProblemListener &listener, size_t count)
{
    std::vector<Problem> problems;
    for (int i = 0; i < 200 && problems.size() < count; ++i) {
        for (Problem &p : listener.takeProblems())
            problems.push_back(std::move(p));
        if (problems.size() < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return problems;
}

TEST(ProblemListener, APostedProblemArrivesAndBadRequestsAreRefused)
{
    ProblemListener listener;
    ASSERT_EQ(listener.start(0), ListenSocket::Listening);
    EXPECT_EQ(send(listener.port(), "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\n{{{"), "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(send(listener.port(), "POST / HTTP/1.1\r\nContent-Length: 20000000\r\n\r\n"),
              "HTTP/1.1 413 Payload Too Large");
    EXPECT_EQ(send(listener.port(), post(kProblem)), "HTTP/1.1 200 OK");
    std::vector<Problem> problems = waitForProblems(listener, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].name, "A. 两数之和");
    EXPECT_EQ(problems[0].samples.cases.size(), 2u);
    EXPECT_TRUE(listener.takeProblems().empty());
}

// A second editor finds the port taken: a quiet notice, no failure.
TEST(ProblemListener, ABusyPortIsANotice)
{
    ProblemListener first;
    ASSERT_EQ(first.start(0), ListenSocket::Listening);
    ProblemListener second;
    EXPECT_EQ(second.start(first.port()), ListenSocket::PortBusy);
    EXPECT_EQ(ProblemListener::notice(ListenSocket::PortBusy, 10045),
              "端口 10045 已被其他程序占用，不能从浏览器接收题目");
    EXPECT_EQ(send(first.port(), post(kProblem)), "HTTP/1.1 200 OK");
}

} // namespace
} // namespace lanque
