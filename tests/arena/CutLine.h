// A loopback UDP line between one client and the server that a test can cut and mend,
// to lose a connection without either side saying goodbye.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace ZantorGames::test {

class CutLine {
public:
    /// Listens on a free loopback port and forwards to `serverPort`.
    explicit CutLine(std::uint16_t serverPort);
    ~CutLine();
    CutLine(const CutLine&) = delete;
    CutLine& operator=(const CutLine&) = delete;

    /// Where the client connects instead of the server.
    std::uint16_t port() const { return _port; }
    /// Drops everything both ways while cut.
    void cut(bool on) { _cut = on; }

private:
    void run();

    int _fromClient = -1; ///< the socket the client talks to
    int _toServer = -1;   ///< the socket the server sees
    std::uint16_t _port = 0;
    std::uint16_t _serverPort = 0;
    std::atomic<bool> _cut{false};
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

} // namespace ZantorGames::test
