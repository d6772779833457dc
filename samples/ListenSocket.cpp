/*
 * Implements the loopback listener and its connections on POSIX sockets. poll comes before accept
 * and recv, so a quiet peer gives control back to the caller after its timeout. ListenSocket hands
 * an accepted descriptor to a ClientConnection, whose destructor closes it; -1 stands for no
 * socket in both classes.
 */
#include "ListenSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lanque {

namespace {

bool readable(int fd, int timeoutMs)
{
    pollfd wait{fd, POLLIN, 0};
    int count;
    // A signal starts the wait again with the full timeoutMs instead of passing for silence.
    while ((count = poll(&wait, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    // A hang-up or an error also counts as readable, so the recv that follows can report it.
    return count > 0;
}

} // namespace

ClientConnection::~ClientConnection()
{
    if (valid())
        close(static_cast<int>(handle_));
}

bool ClientConnection::receive(std::string &into, int timeoutMs)
{
    char buffer[65536];
    if (!readable(static_cast<int>(handle_), timeoutMs))
        return false;
    ssize_t got = recv(static_cast<int>(handle_), buffer, sizeof buffer, 0);
    if (got > 0)
        into.append(buffer, static_cast<size_t>(got));
    // 0 means the peer closed, -1 an error; a timeout returns above and leaves ended_ unchanged.
    ended_ = got <= 0;
    return got > 0;
}

void ClientConnection::sendAll(const std::string &bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL makes a closed peer
        // an error return instead of a SIGPIPE, which by default ends the process.
        ssize_t sent = send(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        done += static_cast<size_t>(sent);
    }
}

ListenSocket::~ListenSocket()
{
    if (handle_ != -1)
        close(static_cast<int>(handle_));
}

ListenSocket::Outcome ListenSocket::open(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Failed;
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        // errno is read before close, which may overwrite it.
        Outcome outcome = errno == EADDRINUSE ? PortBusy : Failed;
        close(fd);
        return outcome;
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    handle_ = fd;
    return Listening;
}

ClientConnection ListenSocket::accept(int timeoutMs)
{
    if (handle_ == -1 || !readable(static_cast<int>(handle_), timeoutMs))
        return ClientConnection();
    int client = accept4(static_cast<int>(handle_), nullptr, nullptr, SOCK_CLOEXEC);
    return ClientConnection(client < 0 ? -1 : client);
}

} // namespace lanque
