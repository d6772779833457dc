#include "ProblemListener.h"

#include "HttpRequest.h"

#include <chrono>
#include <utility>

namespace lanque {

namespace {

constexpr int kPollMs = 100;            // how soon a stop is seen
constexpr int kClientTimeoutMs = 5000;  // the most a client may pause

} // namespace

ProblemListener::~ProblemListener()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

ListenSocket::Outcome ProblemListener::start(int port)
{
    ListenSocket::Outcome outcome = socket_.open(port);
    if (outcome == ListenSocket::Listening)
        thread_ = std::thread([this] { serve(); });
    return outcome;
}

std::vector<Problem> ProblemListener::takeProblems()
{
    std::lock_guard lock(mutex_);
    return std::exchange(received_, {});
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

// Reads one request to its end (or a refusal), answers it and keeps the
// problem it carries.
void ProblemListener::handle(ClientConnection &client)
{
    std::string received;
    HttpRequest request;
    while (request.state == HttpRequest::Incomplete && !stopping_ && client.receive(received, kClientTimeoutMs))
        request = readHttpRequest(received);
    if (request.state == HttpRequest::Incomplete)
        return;
    std::optional<Problem> problem;
    if (request.state == HttpRequest::Complete)
        problem = parseProblem(request.body);
    client.sendAll(httpResponse(request.state == HttpRequest::Refused ? request.status : problem ? 200 : 400));
    if (problem) {
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(*problem));
    }
}

} // namespace lanque
