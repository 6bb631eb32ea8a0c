/*
 * Runs a private redis-server for a test. The constructor makes a temporary folder and picks a
 * port, then start() launches the process and leaves the outcome in _problem, where an empty text
 * means ready. A restart reuses folder and port, so clients find the new process at the old
 * address.
 */
#include "RedisProcess.h"

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zd::net::test {

std::uint16_t freeTcpPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose. getsockname() then reads the choice back, and the socket is
    // closed so that the caller can bind the port. If binding fails the result is 0.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    std::uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

RedisProcess::RedisProcess() {
    char pattern[] = "/tmp/zd-redis-XXXXXX";
    if (!mkdtemp(pattern)) {
        _problem = "could not make a temporary folder for redis-server";
        return;
    }
    _dir = pattern;
    _port = freeTcpPort();
    start();
}

RedisProcess::~RedisProcess() {
    // The process has to end first, since its socket and working folder are inside the folder
    // removed next.
    _process.reset();
    if (!_dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
}

bool RedisProcess::start() {
    _process = std::make_unique<ServerProcess>(
        "redis-server",
        std::vector<std::string>{"--port", std::to_string(_port), "--bind", "127.0.0.1", "--unixsocket", socketPath(),
                                 "--dir", _dir, "--save", "", "--appendonly", "no", "--protected-mode", "no"},
        "Ready to accept connections");
    if (!_process->running())
        _problem = "redis-server could not be started: it is not on PATH (Debian package redis-server)";
    else if (!_process->waitForLine("Ready to accept connections", std::chrono::milliseconds(1)))
        _problem = "redis-server did not become ready on port " + std::to_string(_port);
    else
        _problem.clear();
    return _problem.empty();
}

void RedisProcess::kill() {
    if (_process) _process->kill();
}

bool RedisProcess::restart() {
    kill();
    _process.reset();
    return start();
}

} // namespace zd::net::test
