/*
 * Relays UDP datagrams between one client and the server through two loopback sockets, on a thread
 * the constructor starts once both are bound. What comes in on one socket goes out by the other,
 * and replies go to the address the client last sent from. The test steers the running loop
 * through two atomic flags.
 */
#include "CutLine.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ZantorGames::test {
namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int boundSocket() {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 lets the system pick a free port; the constructor reads it back with getsockname.
    sockaddr_in a = loopback(0);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return s;
}

} // namespace

CutLine::CutLine(std::uint16_t serverPort) : _serverPort(serverPort) {
    _fromClient = boundSocket();
    _toServer = boundSocket();
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(_fromClient, reinterpret_cast<sockaddr*>(&a), &len);
    _port = ntohs(a.sin_port);
    _thread = std::thread([this] { run(); });
}

CutLine::~CutLine() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    close(_fromClient);
    close(_toServer);
}

void CutLine::run() {
    sockaddr_in client{};
    bool knowClient = false;
    const sockaddr_in server = loopback(_serverPort);
    char buf[2048];
    pollfd fds[2] = {{_fromClient, POLLIN, 0}, {_toServer, POLLIN, 0}};
    while (!_stop) {
        // The 20 ms limit lets the loop notice _stop when nothing arrives, so the destructor's
        // join can return.
        if (poll(fds, 2, 20) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            socklen_t len = sizeof client;
            ssize_t n = recvfrom(_fromClient, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&client), &len);
            knowClient = true;
            // Datagrams are read even while cut, so they are lost and not delivered late after
            // mending.
            if (n > 0 && !_cut)
                sendto(_toServer, buf, std::size_t(n), 0, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        }
        if (fds[1].revents & POLLIN) {
            ssize_t n = recv(_toServer, buf, sizeof buf, 0);
            if (n > 0 && !_cut && knowClient)
                sendto(_fromClient, buf, std::size_t(n), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
        }
    }
}

} // namespace ZantorGames::test
