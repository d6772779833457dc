#pragma once

// A test client of the problem listener: what the browser extension does.

#include <algorithm>
#include <string>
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

// A POST of the body as the extension sends it.
inline std::string httpPost(const std::string &body)
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends the bytes to the port on 127.0.0.1 and returns the answer's status
// line. The listener must already be listening (its socket does, before
// any window has polled it).
inline std::string sendToPort(int port, const std::string &bytes)
{
#ifdef _WIN32
    using Socket = SOCKET;
#else
    using Socket = int;
    auto closesocket = [](int s) { return ::close(s); };
#endif
    Socket client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        closesocket(client);
        return "no connection";
    }
    for (size_t done = 0; done < bytes.size();) {
        int sent = ::send(client, bytes.data() + done, static_cast<int>(std::min<size_t>(bytes.size() - done, 1 << 16)), 0);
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
