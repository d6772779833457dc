#pragma once

#include "ListenSocket.h"
#include "ProblemMessage.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace lanque {

// Takes problems the browser extension POSTs to 127.0.0.1, on a thread of
// its own; the window collects them from its timer with takeProblems() and
// opens a new text for each. A request that is not a problem, or is larger
// than 16 MB, is answered with an error and dropped; a client that stalls
// is dropped after a few seconds.
class ProblemListener {
public:
    ProblemListener() = default;
    ProblemListener(const ProblemListener &) = delete;
    ProblemListener &operator=(const ProblemListener &) = delete;
    ~ProblemListener();

    // Starts listening; PortBusy (another editor has the port) is for a
    // quiet notice, not an error box.
    ListenSocket::Outcome start(int port);
    int port() const { return socket_.port(); }
    // The problems received since the last call, oldest first.
    std::vector<Problem> takeProblems();
    // Human words for an outcome of start(), in Chinese; empty when listening.
    static std::string notice(ListenSocket::Outcome outcome, int port);

private:
    void serve();
    void handle(ClientConnection &client);

    ListenSocket socket_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Problem> received_;
};

} // namespace lanque
