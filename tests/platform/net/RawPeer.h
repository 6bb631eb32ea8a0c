// A hand-driven connection to the server that sends whatever bytes a test makes up,
// as a misbehaving or hostile client would, and keeps every server message it gets.
#pragma once

#include "platform/net/EnetConnection.h"
#include "platform/net/MessageCodec.h"

#include <chrono>
#include <string>
#include <vector>

namespace zd::net::test {

class RawPeer {
public:
    /// Connects (without a hello) from `from` (a loopback address); false when the server did
    /// not accept in time.
    bool connect(std::uint16_t port, std::uint32_t timeoutMs = 2000, const std::string& from = {});
    /// Hello (with `userId`), then join the named room; false unless the join completed.
    bool joinRoom(std::uint16_t port, const std::string& room, const std::string& userId = "");
    /// Services the link until the server ends it or `timeout` passes.
    bool waitDisconnected(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    /// Services the link until a message of type M has come, or `timeout` passes.
    template <class M> bool waitFor(std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
        auto until = std::chrono::steady_clock::now() + timeout;
        while (received<M>().empty() && !_disconnected && std::chrono::steady_clock::now() < until)
            pump(std::chrono::milliseconds(2));
        return !received<M>().empty();
    }

    void sendBytes(std::span<const std::uint8_t> bytes, bool stream = false);
    template <class M> void send(const M& m) { sendBytes(encode(m), std::is_same_v<M, msg::Stream>); }

    /// Services the link for `time`, keeping what arrives.
    void pump(std::chrono::milliseconds time);
    template <class M> std::vector<M> received() const {
        std::vector<M> out;
        for (const auto& bytes : _received)
            if (auto m = decodeServerMessage(bytes); m.ok() && std::holds_alternative<M>(*m))
                out.push_back(std::get<M>(*m));
        return out;
    }
    void clear() { _received.clear(); }

    bool disconnected() const { return _disconnected; }
    std::uint32_t disconnectReason() const { return _reason; }
    std::int32_t actor() const { return _actor; }

private:
    EnetConnection _link;
    bool _connected = false;
    bool _disconnected = false;
    std::uint32_t _reason = 0;
    std::int32_t _actor = 0;
    std::vector<std::vector<std::uint8_t>> _received;
};

} // namespace zd::net::test
