// A redis-server of the test's own: a free loopback port and a socket in a temporary
// folder, no persistence, stopped (and its folder removed) at the end. A missing
// redis-server is a failure that says so, never a skip: CI installs it.
#pragma once

#include "ServerProcess.h"

#include <memory>
#include <string>

namespace zd::net::test {

class RedisProcess {
public:
    RedisProcess();
    ~RedisProcess();

    /// Empty while running; otherwise why it is not.
    const std::string& problem() const { return _problem; }
    std::uint16_t port() const { return _port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(_port); }
    std::string socketPath() const { return _dir + "/redis.sock"; }
    const std::string& folder() const { return _dir; }
    /// Stops it at once (SIGKILL, as a crash or a fail-over would).
    void kill();
    /// Starts it again on the same port and socket, empty.
    bool restart();

private:
    bool start();

    std::string _dir;
    std::uint16_t _port = 0;
    std::unique_ptr<ServerProcess> _process;
    std::string _problem;
};

/// A free loopback port for TCP (a race with other programs is possible but rare).
std::uint16_t freeTcpPort();

} // namespace zd::net::test
