/*
 * Drives one client link by hand from the test's own thread. The link is polled only inside pump,
 * which turns its events into two flags that stay set, a reason and a list of raw packets. The
 * waiting methods loop on pump until what they look for has shown up or a steady-clock deadline
 * passes. Packets are kept undecoded, so received<M>() goes through the whole list again on each
 * call and returns only those that decode to M.
 */
#include "RawPeer.h"

#include <thread>

namespace zd::net::test {

bool RawPeer::connect(std::uint16_t port, std::uint32_t timeoutMs, const std::string& from) {
    if (!_link.open("127.0.0.1", port, timeoutMs, 2000, from)) return false;
    // The loop outlasts the timeout handed to the link by 500 ms: with the default of 2000 it
    // gives up after about 2500. A Disconnected event ends it sooner.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs + 500);
    while (!_connected && !_disconnected && std::chrono::steady_clock::now() < until) pump(std::chrono::milliseconds(5));
    return _connected;
}

bool RawPeer::waitDisconnected(std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!_disconnected && std::chrono::steady_clock::now() < until) pump(std::chrono::milliseconds(2));
    return _disconnected;
}

bool RawPeer::joinRoom(std::uint16_t port, const std::string& room, const std::string& userId) {
    if (!connect(port)) return false;
    send(msg::Hello{kProtocolMagic, kProtocolVersion, userId, "raw"});
    send(msg::JoinRoom{room, ""});
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
        pump(std::chrono::milliseconds(5));
        // Searches everything kept so far, and the oldest match supplies the actor number.
        auto joined = received<msg::RoomJoined>();
        if (!joined.empty()) {
            _actor = joined.front().localActor;
            return true;
        }
    }
    return false;
}

void RawPeer::sendBytes(std::span<const std::uint8_t> bytes, bool stream) {
    if (stream)
        _link.sendStream(bytes);
    else
        _link.sendReliable(bytes);
    // Flushing here puts the bytes on the wire now instead of at the next pump.
    _link.flush();
}

void RawPeer::pump(std::chrono::milliseconds time) {
    auto until = std::chrono::steady_clock::now() + time;
    do {
        // Empties the event queue before each 1 ms sleep, so a burst of packets is taken in one
        // round. The outer do-while gives even a zero `time` one full round.
        for (;;) {
            auto ev = _link.poll();
            using Kind = EnetConnection::Event::Kind;
            if (ev.kind == Kind::None) break;
            if (ev.kind == Kind::Connected) _connected = true;
            if (ev.kind == Kind::Disconnected) {
                _disconnected = true;
                _reason = ev.data;
            }
            if (ev.kind == Kind::Received) {
                auto bytes = ev.bytes();
                _received.emplace_back(bytes.begin(), bytes.end());
            }
        }
        _link.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
}

} // namespace zd::net::test
