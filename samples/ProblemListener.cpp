/*
 * Runs a thread that accepts one client at a time, reads its request, answers with an HTTP status
 * and queues the problem or the reason for refusing it. The two queues are shared with the caller
 * under mutex_ and emptied by the take methods. Stopping goes through the atomic stopping_, which
 * the loops look at between short waits.
 */
#include "ProblemListener.h"

#include "HttpRequest.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace lanque {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 100;            // how soon a stop is seen

} // namespace

ProblemListener::~ProblemListener()
{
    // The flag has to be set before the join, or serve would not return; the join comes before the
    // members go, because the thread uses them.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

ListenSocket::Outcome ProblemListener::start(int port)
{
    ListenSocket::Outcome outcome = socket_.open(port);
    // Started only once the socket listens; otherwise thread_ stays empty, which is why the
    // destructor asks joinable().
    if (outcome == ListenSocket::Listening)
        thread_ = std::thread([this] { serve(); });
    return outcome;
}

std::vector<Problem> ProblemListener::takeProblems()
{
    std::lock_guard lock(mutex_);
    // Swaps in an empty vector under the lock, so each problem is handed out once.
    return std::exchange(received_, {});
}

std::vector<std::string> ProblemListener::takeRefusals()
{
    std::lock_guard lock(mutex_);
    return std::exchange(refusals_, {});
}

std::string ProblemListener::notice(ListenSocket::Outcome outcome, int port)
{
    if (outcome == ListenSocket::PortBusy)
        return "端口 " + std::to_string(port) + " 已被其他程序占用，不能从浏览器接收题目";
    if (outcome == ListenSocket::Failed)
        return "无法在端口 " + std::to_string(port) + " 接收浏览器发来的题目";
    return {};
}

void ProblemListener::serve()
{
    while (!stopping_) {
        ClientConnection client = socket_.accept(kPollMs);
        if (client.valid())
            handle(client);
    }
}

// Reads one request to its end (or a refusal) within its deadline,
// answers it and keeps the problem it carries.
void ProblemListener::handle(ClientConnection &client)
{
    HttpRequest request = receive(client);
    if (request.state == HttpRequest::Incomplete)
        return;
    ProblemReading reading;
    if (request.state == HttpRequest::Complete)
        reading = readProblem(request.body);
    // Only a problem over the limits has a refusal text, which tells 413 from the 400 for text
    // that is no problem.
    int status = request.state == HttpRequest::Refused ? request.status
                 : reading.problem                      ? 200
                 : reading.refusal.empty()              ? 400
                                                        : 413;
    // Done before the answer, so a problem is already queued when its sender sees 200; status is
    // worked out first because this moves the reading away.
    keep(std::move(reading));
    client.sendAll(httpResponse(status));
}

// The request as far as it came before its deadline (or the listener's stop).
HttpRequest ProblemListener::receive(ClientConnection &client)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(requestDeadlineMs_);
    std::string received;
    HttpRequest request;
    while (request.state == HttpRequest::Incomplete && !stopping_) {
        // Computed anew each round, so data trickling in does not extend the deadline: with 5000
        // ms allowed and 4950 gone, the next wait is 50 ms, not kPollMs.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        // false alone may just mean nothing came within this short wait; only ended() gives up
        // early.
        if (!client.receive(received, static_cast<int>(std::min<long long>(left, kPollMs))) && client.ended())
            break;
        request = readHttpRequest(received);
    }
    return request;
}

void ProblemListener::keep(ProblemReading reading)
{
    std::lock_guard lock(mutex_);
    if (reading.problem)
        received_.push_back(std::move(*reading.problem));
    else if (!reading.refusal.empty())
        refusals_.push_back(std::move(reading.refusal));
}

} // namespace lanque
