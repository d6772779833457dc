#pragma once

#include "HttpRequest.h"
#include "ListenSocket.h"
#include "ProblemMessage.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace lanque {

// Takes problems the browser extension POSTs to 127.0.0.1, on a thread of
// its own; the window collects them from its timer with takeProblems() and
// offers them to the user. A request that is not a problem (see HttpRequest
// for who may send one), is larger than 16 MB or brings more cases than a
// push may (see ProblemMessage) is answered with an error and dropped, the
// last with a reason for the user; a client whose request is not all there
// within its deadline is dropped, however it trickles.
class ProblemListener {
public:
    static constexpr int kRequestDeadlineMs = 5000;

    explicit ProblemListener(int requestDeadlineMs = kRequestDeadlineMs) : requestDeadlineMs_(requestDeadlineMs) {}
    ProblemListener(const ProblemListener &) = delete;
    ProblemListener &operator=(const ProblemListener &) = delete;
    ~ProblemListener();

    // Starts listening; PortBusy (another editor has the port) is for a
    // quiet notice, not an error box.
    ListenSocket::Outcome start(int port);
    int port() const { return socket_.port(); }
    // The problems received since the last call, oldest first.
    std::vector<Problem> takeProblems();
    // Why problems received since the last call were not taken (Chinese).
    std::vector<std::string> takeRefusals();
    // Human words for an outcome of start(), in Chinese; empty when listening.
    static std::string notice(ListenSocket::Outcome outcome, int port);

private:
    void serve();
    void handle(ClientConnection &client);
    HttpRequest receive(ClientConnection &client);
    void keep(ProblemReading reading);

    int requestDeadlineMs_;
    ListenSocket socket_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Problem> received_;
    std::vector<std::string> refusals_;
};

} // namespace lanque
