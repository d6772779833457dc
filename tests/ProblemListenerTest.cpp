/*
 * Checks the way a programming problem takes from a browser extension into the editor.
 * readHttpRequest decides whether the bytes are an acceptable POST, readProblem and parseProblem
 * read its JSON body, and ProblemListener puts both behind a socket and holds problems and
 * refusals until they are taken. The first tests call the readers directly on strings; the later
 * ones start a real listener and talk to it over TCP. They start it on port 0, which lets the
 * system choose a free port, so port() has to be asked afterwards.
 */
#include "HttpRequest.h"
#include "ProblemListener.h"
#include "ProblemClient.h"
#include "ProblemMessage.h"
#include "SampleSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lanque {
namespace {

// In a raw string the \n stays a backslash and an n, so it is the JSON reader that turns it into a
// line end.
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

// A JSON text of `count` tests, each of `input` and `output`.
std::string testsJson(size_t count, const std::string &input = "1", const std::string &output = "2")
{
    // The input and output are pasted in as they are, so they must not need JSON escaping. A comma
    // goes before each test but the first.
    std::string json = R"({"name":"many","tests":[)";
    for (size_t i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"input":")" + input + R"(","output":")" + output + R"("})";
    return json + "]}";
}

// A push may bring a contest's samples, not a folder's worth of files: past
// the cap on cases or on their bytes it is refused, and the user is told why.
TEST(ProblemMessage, AProblemBringingTooMuchIsRefusedWithTheReason)
{
    // Exactly the limit is accepted and one more is refused. The refusal is compared with its
    // numbers written out, so changing the limit means changing these texts as well.
    EXPECT_EQ(readProblem(testsJson(kMostPushedCases)).problem->samples.cases.size(), kMostPushedCases);
    ProblemReading many = readProblem(testsJson(kMostPushedCases + 1));
    EXPECT_FALSE(many.problem);
    EXPECT_EQ(many.refusal, "浏览器发来的题目有 101 个样例，超过了 100 个，没有接收");
    // Half the byte limit as input and two bytes less as output stay just under the limit. Two
    // cases of half plus one byte each go over it by two bytes, and the size in the message is
    // rounded up, so the user reads 5 MB against 4 and not 4 against 4.
    std::string half(kMostPushedCaseBytes / 2, 'x');
    EXPECT_TRUE(readProblem(testsJson(1, half, std::string(half.size() - 2, 'y'))).problem);
    ProblemReading large = readProblem(testsJson(2, half, "y"));
    EXPECT_FALSE(large.problem);
    EXPECT_EQ(large.refusal, "浏览器发来的题目的样例共 5 MB，超过了 4 MB，没有接收");
    // An empty refusal tells a malformed message apart from one that is well formed but too large.
    EXPECT_EQ(readProblem("{\"tests\":[{\"input\":1}]}").refusal, "") << "not a problem: no reason to give";
}

// Deep nesting is refused before the parser is shown it; what the extension
// really sends (objects inside objects) still reads.
TEST(ProblemMessage, DeepNestingIsRefused)
{
    std::string deep = R"({"tests":[],"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_FALSE(parseProblem(deep));
    // The outer object counts as one level, so one bracket fewer than the limit lands exactly on
    // it and still reads; the next check adds one more and is refused.
    std::string justUnder = R"({"tests":[],"x":)" + std::string(kMostJsonDepth - 1, '[') +
                            std::string(kMostJsonDepth - 1, ']') + "}";
    EXPECT_TRUE(parseProblem(justUnder));
    EXPECT_FALSE(parseProblem(R"({"tests":[],"x":)" + std::string(kMostJsonDepth, '[') +
                              std::string(kMostJsonDepth, ']') + "}"));
    // The escaped quote does not end the string, so the brackets after it must not be counted
    // either.
    EXPECT_TRUE(parseProblem(R"({"tests":[],"s":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"[[[[["})"))
        << "brackets inside strings do not nest";
    EXPECT_TRUE(parseProblem(R"({"tests":[],"languages":{"java":{"mainClass":"Main","taskClass":"A"}},)"
                             R"("batch":{"id":"1","size":1},"input":{"type":"stdin"}})"));
}

// The value is pasted into the JSON as written, so "\"2000\"" is a string there and not a number.
// No value in `ms` means that the problem sets no limit.
struct TimeLimitCase {
    std::string value;
    std::optional<int> ms;
};

// A pushed time limit is a case's time limit: within what set.ini's [samples]
// time may be, a fraction never rounded down to nothing.
TEST(ProblemMessage, TimeLimitsAreClampedToWhatACaseMayHave)
{
    // Fractions are rounded up, so 0.5 becomes 1 and 1.2 becomes 2. Numbers that are too large,
    // even far beyond int as 1e300 is, stop at the maximum. Zero, a negative number or a string
    // counts as no limit at all.
    const TimeLimitCase cases[] = {
        {"2000", 2000},           {"0.5", 1},         {"1.2", 2},
        {"3600000", kMostCaseTimeMs}, {"999999999", kMostCaseTimeMs}, {"1e300", kMostCaseTimeMs},
        {"0", std::nullopt},      {"-3", std::nullopt}, {"\"2000\"", std::nullopt},
    };
    for (const TimeLimitCase &c : cases) {
        std::optional<Problem> problem = parseProblem(R"({"tests":[],"timeLimit":)" + c.value + "}");
        ASSERT_TRUE(problem) << c.value;
        EXPECT_EQ(problem->samples.timeLimitMs, c.ms) << c.value;
    }
    // Memory limits are rounded up in the same way.
    EXPECT_EQ(parseProblem(R"({"tests":[],"memoryLimit":0.5})")->samples.memoryLimitMb, 1);
}

TEST(ProblemMessage, RefusesWhatIsNotAProblem)
{
    // The least that counts as a problem is an object with an array `tests`, whose items are
    // objects with both input and output as strings. One bad item refuses the whole message.
    for (const char *json : {"", "{", "[]", "{\"name\":\"x\"}", "{\"tests\":{}}", "{\"tests\":[{\"input\":1}]}",
                             "{\"tests\":[{\"input\":\"1\"}]}", "{\"tests\":[\"a\"]}", "\xff\xfe"})
        EXPECT_FALSE(parseProblem(json)) << json;
    // Bad limits are treated more mildly than bad tests: they are dropped and the problem is still
    // taken.
    std::optional<Problem> odd = parseProblem(R"({"tests":[],"timeLimit":-5,"memoryLimit":"lots"})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->samples.timeLimitMs);
    EXPECT_FALSE(odd->samples.memoryLimitMb);
}

// Raw request bytes and how they must be judged. The status is 0 while more bytes are needed, 200
// for a complete request, and otherwise the code to answer with.
struct RequestCase {
    std::string bytes;
    HttpRequest::State state;
    int status;
};

// The POST as a web page or another client would send it.
std::string postWith(const std::string &headers, const std::string &body = "{}")
{
    // Each header passed in has to end with its own \r\n. The Content-Length is worked out from
    // the body, so a caller that passes one too sends two of them.
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1:10045\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A web page can POST text/plain without asking the browser's leave; only
// JSON is taken, and only from an extension or from no browser at all.
TEST(HttpRequest, TakesJsonFromAnExtensionOrNoBrowserOnly)
{
    const std::string json = "Content-Type: application/json\r\n";
    // The content type is judged before the origin, so text/plain gets 415 even from an extension.
    // A repeated Content-Type or Origin header is refused, even when the first one alone would do.
    // The extension scheme has to open the origin and be followed by an id. Header names and media
    // types match in either case, and a charset parameter does no harm.
    const RequestCase cases[] = {
        {postWith("Content-Type: text/plain\r\n"), HttpRequest::Refused, 415},
        {postWith("Content-Type: text/plain\r\nOrigin: chrome-extension://abc\r\n"), HttpRequest::Refused, 415},
        {postWith(""), HttpRequest::Refused, 415},
        {postWith("Content-Type: application/x-www-form-urlencoded\r\n"), HttpRequest::Refused, 415},
        {postWith("Content-Type: multipart/form-data; boundary=x\r\n"), HttpRequest::Refused, 415},
        {postWith("Content-Type: application/jsonp\r\n"), HttpRequest::Refused, 415},
        {postWith(json + "Content-Type: application/json\r\n"), HttpRequest::Refused, 415},
        {postWith(json + "Origin: http://evil.example\r\n"), HttpRequest::Refused, 403},
        {postWith(json + "Origin: https://codeforces.com\r\n"), HttpRequest::Refused, 403},
        {postWith(json + "Origin: null\r\n"), HttpRequest::Refused, 403},
        {postWith(json + "Origin: chrome-extension://\r\n"), HttpRequest::Refused, 403},
        {postWith(json + "Origin: http://chrome-extension://abc\r\n"), HttpRequest::Refused, 403},
        {postWith(json + "Origin: chrome-extension://abc\r\nOrigin: http://evil.example\r\n"), HttpRequest::Refused,
         403},
        {postWith(json), HttpRequest::Complete, 200},
        {postWith("content-type: Application/JSON; charset=utf-8\r\n"), HttpRequest::Complete, 200},
        {postWith(json + "Origin: chrome-extension://cjnmckjndlpiamhfimnnjmnckgghkjbl\r\n"), HttpRequest::Complete,
         200},
        {postWith(json + "Origin: moz-extension://2c1a7e0f-4f5e-4d3b-9a8e-0b7c6d5e4f3a\r\n"), HttpRequest::Complete,
         200},
    };
    for (const RequestCase &c : cases) {
        HttpRequest request = readHttpRequest(c.bytes);
        EXPECT_EQ(request.state, c.state) << c.bytes;
        EXPECT_EQ(request.status, c.status) << c.bytes;
    }
    // The number of characters compared is the exact length of the expected text, so the check
    // covers the status line up to the end of its reason phrase.
    EXPECT_EQ(httpResponse(403).substr(0, 22), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(httpResponse(415).substr(0, 35), "HTTP/1.1 415 Unsupported Media Type");
}

TEST(HttpRequest, TakesOnlyACompletePostOfAllowedSize)
{
    // A request one byte short is still waited for. A length of 16777217, one above 16 MiB, is too
    // large (413), but one that does not fit a 64-bit number is malformed (400). Oversized headers
    // are refused whether or not their closing blank line has come; otherwise a client that never
    // sends it could make the buffer grow without end.
    const RequestCase cases[] = {
        {post("{}"), HttpRequest::Complete, 200},
        {post("{}").substr(0, 40), HttpRequest::Incomplete, 0},
        {post("{\"a\":1}").substr(0, post("{\"a\":1}").size() - 1), HttpRequest::Incomplete, 0},
        {"GET / HTTP/1.1\r\n\r\n", HttpRequest::Refused, 405},
        {"POST / HTTP/1.1\r\nContent-Type: application/json\r\nHost: x\r\n\r\n{}", HttpRequest::Refused, 411},
        {postWith("Content-Type: application/json\r\ncontent-length: -1\r\n", ""), HttpRequest::Refused, 400},
        {"POST / HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 16777217\r\n\r\n",
         HttpRequest::Refused, 413},
        {"POST / HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 99999999999999999999\r\n\r\n",
         HttpRequest::Refused, 400},
        {"POST / HTTP/1.1\r\nX: " + std::string(70000, 'a'), HttpRequest::Refused, 431},
        {"POST / HTTP/1.1\r\nContent-Type: application/json\r\nX: " + std::string(70000, 'a') + "\r\n\r\n",
         HttpRequest::Refused, 431},
    };
    for (const RequestCase &c : cases) {
        HttpRequest request = readHttpRequest(c.bytes);
        EXPECT_EQ(request.state, c.state) << c.bytes.substr(0, 60);
        EXPECT_EQ(request.status, c.status) << c.bytes.substr(0, 60);
    }
    // Bytes beyond the announced length do not become part of the body.
    EXPECT_EQ(readHttpRequest(post("{\"x\":2}") + "extra").body, "{\"x\":2}");
}

// Inside this namespace the name hides the socket API's own send, so the tests below call this
// one. They compare its result with the status line of the answer.
std::string send(int port, const std::string &bytes, size_t slowBytes = 0, int pauseMs = 0)
{
    return test::sendToPort(port, bytes, slowBytes, pauseMs);
}

// Asks up to 200 times with 10 ms between, about two seconds in all, so a test does not depend on
// the moment a problem is queued. It returns early once there are enough and may return fewer, so
// callers have to check the count.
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
    // The HTTP part is in order here and only the JSON is broken, which gives 400.
    EXPECT_EQ(send(listener.port(), post("{{{")), "HTTP/1.1 400 Bad Request");
    // No body is sent: the announced length is enough for the refusal, so the listener must not
    // wait for the rest.
    EXPECT_EQ(send(listener.port(), "POST / HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 20000000\r\n\r\n"),
              "HTTP/1.1 413 Payload Too Large");
    EXPECT_EQ(send(listener.port(), postWith("Content-Type: text/plain\r\nOrigin: http://evil.example\r\n", kProblem)),
              "HTTP/1.1 415 Unsupported Media Type");
    EXPECT_EQ(send(listener.port(), postWith("Content-Type: application/json\r\nOrigin: http://evil.example\r\n", kProblem)),
              "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(send(listener.port(), post(kProblem)), "HTTP/1.1 200 OK");
    std::vector<Problem> problems = waitForProblems(listener, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].name, "A. 两数之和");
    EXPECT_EQ(problems[0].samples.cases.size(), 2u);
    // Taking the problems empties the queue, so the same one is not delivered twice. The four
    // refused requests before it have left nothing there either.
    EXPECT_TRUE(listener.takeProblems().empty());
}

// A push over the caps is answered as too large; the window hears why.
TEST(ProblemListener, AProblemBringingTooMuchLeavesAReasonForTheUser)
{
    ProblemListener listener;
    ASSERT_EQ(listener.start(0), ListenSocket::Listening);
    EXPECT_EQ(send(listener.port(), post(testsJson(kMostPushedCases + 1))), "HTTP/1.1 413 Payload Too Large");
    // A refused push leaves no problem, only its reason, which is collected through a separate
    // call.
    EXPECT_TRUE(listener.takeProblems().empty());
    // Compared with what readProblem says for the same 101 tests, so the listener has to pass the
    // reason on unchanged.
    EXPECT_EQ(listener.takeRefusals(), std::vector<std::string>{readProblem(testsJson(101)).refusal});
}

// A client trickling a valid request, each byte well within a read's wait,
// is still dropped at the request's deadline.
TEST(ProblemListener, ARequestHasADeadlineHoweverItTrickles)
{
    // The argument is the deadline for a whole request in milliseconds. Thirty bytes at 60 ms
    // apiece would take 1.8 seconds, well past 400 ms, though no single pause comes near it.
    ProblemListener listener(400);
    ASSERT_EQ(listener.start(0), ListenSocket::Listening);
    EXPECT_NE(send(listener.port(), post(kProblem), 30, 60), "HTTP/1.1 200 OK");
    // Waits the full two seconds, so a problem that arrived late would be noticed as well.
    EXPECT_TRUE(waitForProblems(listener, 1).empty());
    EXPECT_EQ(send(listener.port(), post(kProblem)), "HTTP/1.1 200 OK") << "and the listener goes on";
}

// The listener takes connections on the loopback address alone: another of
// the machine's addresses (127.0.0.2 stands for one: it reaches a socket
// bound to every address, never one bound to 127.0.0.1) gets no answer.
TEST(ProblemListener, ListensOnTheLoopbackAddressAlone)
{
    ProblemListener listener;
    ASSERT_EQ(listener.start(0), ListenSocket::Listening);
    test::Socket other = test::connectTo(0x7f000002, listener.port());
    // Closes an unexpected connection before the check reports it, so the socket is not left open.
    if (other != static_cast<test::Socket>(-1))
        test::closesocket(other);
    EXPECT_EQ(other, static_cast<test::Socket>(-1)) << "reached on 127.0.0.2";
    test::Socket loopback = test::connectTo(INADDR_LOOPBACK, listener.port());
    EXPECT_NE(loopback, static_cast<test::Socket>(-1));
    if (loopback != static_cast<test::Socket>(-1))
        test::closesocket(loopback);
}

// A second editor finds the port taken: a quiet notice, no failure.
TEST(ProblemListener, ABusyPortIsANotice)
{
    ProblemListener first;
    ASSERT_EQ(first.start(0), ListenSocket::Listening);
    ProblemListener second;
    // The first listener got its port from the system; asking for that same number makes the clash
    // certain without relying on a fixed port.
    EXPECT_EQ(second.start(first.port()), ListenSocket::PortBusy);
    // The notice is built from its arguments alone, so the port named here need not be the one
    // that was busy.
    EXPECT_EQ(ProblemListener::notice(ListenSocket::PortBusy, 10045),
              "端口 10045 已被其他程序占用，不能从浏览器接收题目");
    // The failed second start must not disturb the listener that already holds the port.
    EXPECT_EQ(send(first.port(), post(kProblem)), "HTTP/1.1 200 OK");
}

} // namespace
} // namespace lanque
