#pragma once

#include <cstdint>
#include <string>

namespace lanque {

// One accepted connection; closed when the object goes.
class ClientConnection {
public:
    explicit ClientConnection(std::intptr_t handle = -1) : handle_(handle) {}
    ClientConnection(ClientConnection &&other) noexcept : handle_(other.handle_), ended_(other.ended_)
    {
        other.handle_ = -1;
    }
    ClientConnection &operator=(ClientConnection &&) = delete;
    ~ClientConnection();

    bool valid() const { return handle_ != -1; }
    // Appends what arrives within timeoutMs; false at the end of the stream,
    // on an error (ended() then says so) or when nothing came in time.
    bool receive(std::string &into, int timeoutMs);
    bool ended() const { return ended_; }
    void sendAll(const std::string &bytes);

private:
    std::intptr_t handle_;
    bool ended_ = false;
};

// A TCP socket listening on the loopback address 127.0.0.1 only, never on
// any other; POSIX sockets or Winsock.
class ListenSocket {
public:
    enum Outcome { Listening, PortBusy, Failed };

    ListenSocket() = default;
    ListenSocket(const ListenSocket &) = delete;
    ListenSocket &operator=(const ListenSocket &) = delete;
    ~ListenSocket();

    // Port 0 takes any free port (tests); port() then says which.
    Outcome open(int port);
    int port() const { return port_; }
    // The next client within timeoutMs, or an invalid connection.
    ClientConnection accept(int timeoutMs);

private:
    std::intptr_t handle_ = -1;
    int port_ = 0;
};

} // namespace lanque
