/*
 * Implements the same two socket classes on Winsock, with WSAPoll before accept and recv to bound
 * the wait. Sockets are kept as intptr_t, with -1 for none, and turned back into SOCKET at each
 * call. open starts Winsock first, since no other socket call works before that.
 */
#include "ListenSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace lanque {

namespace {

// Winsock is started once for the process and left running.
bool startWinsock()
{
    // A local static is initialised once even if threads arrive together, and a failed start is
    // remembered, not tried again.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET socketOf(std::intptr_t handle) { return static_cast<SOCKET>(handle); }

bool readable(SOCKET socket, int timeoutMs)
{
    WSAPOLLFD wait{socket, POLLRDNORM, 0};
    return WSAPoll(&wait, 1, timeoutMs) > 0;
}

} // namespace

ClientConnection::~ClientConnection()
{
    if (valid())
        closesocket(socketOf(handle_));
}

bool ClientConnection::receive(std::string &into, int timeoutMs)
{
    char buffer[65536];
    if (!readable(socketOf(handle_), timeoutMs))
        return false;
    int got = recv(socketOf(handle_), buffer, sizeof buffer, 0);
    if (got > 0)
        into.append(buffer, static_cast<size_t>(got));
    // 0 means the peer closed and a negative value an error; a timeout returns above without
    // touching ended_.
    ended_ = got <= 0;
    return got > 0;
}

void ClientConnection::sendAll(const std::string &bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        int sent = send(socketOf(handle_), bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
        if (sent <= 0)
            return;
        done += static_cast<size_t>(sent);
    }
}

ListenSocket::~ListenSocket()
{
    if (handle_ != -1)
        closesocket(socketOf(handle_));
}

ListenSocket::Outcome ListenSocket::open(int port)
{
    if (!startWinsock())
        return Failed;
    SOCKET fd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd == INVALID_SOCKET)
        return Failed;
    BOOL on = TRUE;   // no other program may share the port with us
    // Has to be set before bind to have an effect on it.
    setsockopt(fd, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&on), sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        // Read before closesocket, which may set an error code of its own.
        int error = WSAGetLastError();
        closesocket(fd);
        // bind can answer WSAEACCES instead of WSAEADDRINUSE when another socket holds the port
        // exclusively, so both count as busy.
        return error == WSAEADDRINUSE || error == WSAEACCES ? PortBusy : Failed;
    }
    int length = sizeof address;
    // Port 0 lets the system choose, so the port really bound is read back from the socket.
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    handle_ = static_cast<std::intptr_t>(fd);
    return Listening;
}

ClientConnection ListenSocket::accept(int timeoutMs)
{
    if (handle_ == -1 || !readable(socketOf(handle_), timeoutMs))
        return ClientConnection();
    // The :: reaches Winsock's function; the plain name would find this member, which takes only a
    // timeout.
    SOCKET client = ::accept(socketOf(handle_), nullptr, nullptr);
    return ClientConnection(client == INVALID_SOCKET ? -1 : static_cast<std::intptr_t>(client));
}

} // namespace lanque
