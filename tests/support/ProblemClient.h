#pragma once

// A test client of the problem listener: what the browser extension does.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lanque::test {

// A POST of the body as the extension sends it (Chrome names the
// extension as its origin).
inline std::string httpPost(const std::string &body)
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Origin: chrome-extension://cjnmckjndlpiamhfimnnjmnckgghkjbl\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

#ifdef _WIN32
using Socket = SOCKET;
using ::closesocket;
inline constexpr int kNoSignal = 0;
#else
using Socket = int;
inline int closesocket(int s) { return ::close(s); }
inline constexpr int kNoSignal = MSG_NOSIGNAL;
#endif

// A socket connected to the port at the IPv4 address (host order), or -1.
inline Socket connectTo(std::uint32_t host, int port)
{
    Socket client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        closesocket(client);
        return static_cast<Socket>(-1);
    }
    return client;
}

// Sends the bytes to the port on 127.0.0.1 and returns the answer's status
// line. The listener must already be listening (its socket does, before
// any window has polled it). The last `slowBytes` go one at a time, a
// pause between each, as a client that trickles.
inline std::string sendToPort(int port, const std::string &bytes, size_t slowBytes = 0, int pauseMs = 0)
{
    Socket client = connectTo(INADDR_LOOPBACK, port);
    if (client == static_cast<Socket>(-1))
        return "no connection";
    size_t fast = bytes.size() - std::min(slowBytes, bytes.size());
    for (size_t done = 0; done < bytes.size();) {
        if (done >= fast)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        size_t size = done < fast ? std::min<size_t>(fast - done, 1 << 16) : 1;
        int sent = ::send(client, bytes.data() + done, static_cast<int>(size), kNoSignal);
        if (sent <= 0)
            break;
        done += static_cast<size_t>(sent);
    }
    char answer[256] = {};
    int got = recv(client, answer, sizeof answer - 1, 0);
    closesocket(client);
    std::string reply(answer, got > 0 ? static_cast<size_t>(got) : 0);
    return reply.substr(0, reply.find("\r\n"));
}

} // namespace lanque::test
