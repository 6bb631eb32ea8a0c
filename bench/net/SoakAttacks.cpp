#include "SoakAttacks.h"

#include "SpoofedConnect.h"

#include "platform/net/EnetConnection.h"
#include "platform/net/MessageCodec.h"

#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace zd::net::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// One hand-driven connection of an attack, from its own loopback address.
struct Raw {
    EnetConnection link;
    std::string from;
    bool open = false, connected = false, welcomed = false, inRoom = false, helloSent = false;
    std::int32_t actor = 0;
    int count = 0;
    Clock::time_point next{};

    void start(std::uint16_t port) {
        open = link.open("127.0.0.1", port, 2000, 10'000, from).ok();
        connected = welcomed = inRoom = helloSent = false;
        count = 0;
        next = Clock::now() + 2s; // try again if this attempt goes nowhere
    }
    template <class M> void send(const M& m) {
        auto bytes = encode(m);
        if constexpr (std::is_same_v<M, msg::Stream>)
            link.sendStream(bytes);
        else
            link.sendReliable(bytes);
    }
    /// Takes what arrived; a connection that ended counts in `cutOff` when the server ended it.
    std::vector<msg::ServerMessage> poll(AttackFigures& f) {
        std::vector<msg::ServerMessage> out;
        while (open) {
            auto ev = link.poll();
            using Kind = EnetConnection::Event::Kind;
            if (ev.kind == Kind::None) break;
            if (ev.kind == Kind::Connected) connected = true;
            if (ev.kind == Kind::Disconnected) {
                if (connected) ++f.cutOff;
                open = connected = welcomed = inRoom = false;
            }
            if (ev.kind == Kind::Received)
                if (auto m = decodeServerMessage(ev.bytes()); m.ok()) out.push_back(std::move(*m));
        }
        link.flush();
        return out;
    }
};

/// `perAddress` connections from each of `addresses` addresses "<prefix>.x.y" (prefix: two octets).
std::vector<std::unique_ptr<Raw>> swarm(int addresses, int perAddress, const std::string& prefix) {
    std::vector<std::unique_ptr<Raw>> out;
    for (int a = 0; a < addresses; ++a)
        for (int i = 0; i < perAddress; ++i) {
            out.push_back(std::make_unique<Raw>());
            out.back()->from = fmt::format("{}.{}.{}", prefix, 1 + a / 250, 1 + a % 250);
        }
    return out;
}

template <class M> bool is(const msg::ServerMessage& m) { return std::holds_alternative<M>(m); }

ValueList bigValues() { return ValueList(15, Value(std::string(1000, 'j'))); }

/// Connects when not connected (at most once a second) and says hello once connected;
/// true when the connection is ready for the attack's own steps.
bool keepReady(Raw& r, std::uint16_t port, Clock::time_point now, const std::vector<msg::ServerMessage>& got) {
    if (!r.open) {
        if (now >= r.next) r.start(port);
        return false;
    }
    if (!r.connected) {
        if (now >= r.next) r.start(port);
        return false;
    }
    for (const auto& m : got)
        if (is<msg::Welcome>(m)) r.welcomed = true;
    if (!r.helloSent) {
        r.send(msg::Hello{kProtocolMagic, kProtocolVersion, "", "attacker"});
        r.helloSent = true;
        r.next = now;
    }
    return r.welcomed;
}

void pace() { std::this_thread::sleep_for(200us); }

} // namespace

void roomSpam(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& f) {
    auto conns = swarm(16, 8, "127.2");
    const auto period = std::chrono::microseconds(1'000'000 / 150);
    while (!stop) {
        auto now = Clock::now();
        for (auto& c : conns) {
            Raw& r = *c;
            auto got = r.poll(f);
            if (!keepReady(r, port, now, got)) continue;
            bool full = false;
            for (const auto& m : got) {
                if (auto* j = std::get_if<msg::RoomJoined>(&m)) {
                    r.inRoom = true;
                    r.actor = j->localActor;
                    r.count = 1;
                }
                if (is<msg::OpFailed>(m)) {
                    ++f.refused;
                    r.next = now + 1s;
                }
                if (is<msg::Notice>(m)) {
                    ++f.refused;
                    full = true;
                }
            }
            if (now < r.next) continue;
            if (!r.inRoom) {
                // Rooms that outlive their makers for the longest time allowed.
                r.send(msg::CreateRoom{"", RoomOptions{16, true, true, 300'000, 300'000}});
                ++f.sent;
                r.next = now + 1s;
            } else if (full || r.count >= 999) {
                r.send(msg::LeaveRoom{true});
                r.inRoom = false;
                r.next = now + 100ms;
            } else {
                r.send(msg::Instantiate{r.actor * kViewsPerActor + r.count++, "Junk", {}, {}, bigValues()});
                ++f.sent;
                r.next = now + period;
            }
        }
        pace();
    }
}

void slotHogging(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& f) {
    auto idle = swarm(500, 8, "127.3");
    std::mt19937 random(7);
    auto nextSpoof = Clock::now();
    std::uint32_t connectId = 1;
    while (!stop) {
        auto now = Clock::now();
        for (auto& c : idle) {
            Raw& r = *c;
            r.poll(f);
            // Connected and silent: no hello, ever.
            if ((!r.open || !r.connected) && now >= r.next) {
                r.start(port);
                ++f.sent;
            }
        }
        if (now >= nextSpoof) {
            nextSpoof = now + 100ms;
            for (int i = 0; i < 560; ++i) {
                auto from = fmt::format("127.5.{}.{}", random() % 250 + 1, random() % 250 + 1);
                f.sent += test::sendHalfOpenConnect(port, from, connectId++) ? 1 : 0;
            }
        }
        pace();
    }
}

void placeHoarding(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& f) {
    // Twenty small rooms of ordinary players for the hoarders to fill.
    auto hosts = swarm(3, 7, "127.7");
    hosts.resize(20);
    auto hoarders = swarm(4, 8, "127.6");
    std::vector<std::set<std::int32_t>> seen(hosts.size());
    while (!stop) {
        auto now = Clock::now();
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            Raw& h = *hosts[i];
            auto got = h.poll(f);
            if (!keepReady(h, port, now, got)) continue;
            for (const auto& m : got) {
                if (auto* j = std::get_if<msg::RoomJoined>(&m)) h.inRoom = true, h.actor = j->localActor;
                if (auto* e = std::get_if<msg::PlayerEntered>(&m)) seen[i].insert(e->player.actor);
                if (auto* l = std::get_if<msg::PlayerLeft>(&m); l && !l->inactive) seen[i].erase(l->actor);
                if (auto* r = std::get_if<msg::PlayerRemoved>(&m)) seen[i].erase(r->actor);
            }
            if (!h.inRoom && now >= h.next) {
                h.send(msg::CreateRoom{fmt::format("bystanders-{}", i), RoomOptions{4, true, true, 300'000, 300'000}});
                h.next = now + 1s;
            }
        }
        for (auto& c : hoarders) {
            Raw& r = *c;
            auto got = r.poll(f);
            if (!keepReady(r, port, now, got)) continue;
            for (const auto& m : got) {
                if (is<msg::RoomJoined>(m)) {
                    r.send(msg::LeaveRoom{true});
                    ++f.sent;
                }
                if (is<msg::RoomLeft>(m)) r.next = now;
                if (is<msg::OpFailed>(m)) ++f.refused, r.next = now + 50ms;
            }
            if (now >= r.next) {
                r.send(msg::JoinRandomRoom{});
                ++f.sent;
                r.next = now + 1s; // the answer brings the next step
            }
        }
        pace();
    }
    f.placesHeld = 0;
    for (const auto& s : seen) f.placesHeld += static_cast<std::int64_t>(s.size());
}

void loudMember(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& f) {
    // Four rooms: a loud member and two others who stop reading for 300 ms of every second.
    auto conns = swarm(12, 1, "127.8");
    auto bytes = encode(msg::Call{0, CallTarget::Others, "receiveDamageRPC", bigValues()});
    auto start = Clock::now();
    std::vector<int> sent(conns.size(), 0);
    while (!stop) {
        auto now = Clock::now();
        for (std::size_t i = 0; i < conns.size(); ++i) {
            Raw& r = *conns[i];
            bool loud = i % 3 == 0;
            auto phase = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count() % 1000;
            if (!loud && phase < 300 && r.inRoom) continue; // stalled
            auto cutBefore = f.cutOff;
            auto got = r.poll(f);
            if (!loud) f.victimsDropped += static_cast<std::int64_t>(f.cutOff - cutBefore);
            if (!keepReady(r, port, now, got)) continue;
            std::string room = fmt::format("loud-{}", i / 3);
            for (const auto& m : got) {
                if (auto* j = std::get_if<msg::RoomJoined>(&m)) {
                    r.inRoom = true;
                    r.actor = j->localActor;
                    if (loud) r.send(msg::Instantiate{r.actor * kViewsPerActor + 1, "Card", {}, {}, {}});
                }
                if (is<msg::Notice>(m)) ++f.refused;
                if (is<msg::OpFailed>(m)) r.next = now + 200ms;
            }
            if (!r.inRoom) {
                if (now >= r.next) {
                    if (loud)
                        r.send(msg::CreateRoom{room, RoomOptions{4, true, true, 4000, 5000}});
                    else
                        r.send(msg::JoinRoom{room, ""});
                    r.next = now + 1s;
                }
                continue;
            }
            if (!loud) continue;
            // 280 calls a second, paced.
            auto due = static_cast<int>(std::chrono::duration<double>(now - start).count() * 280);
            auto call = bytes;
            std::int32_t view = r.actor * kViewsPerActor + 1;
            std::memcpy(call.data() + 1, &view, 4);
            for (; sent[i] < due; ++sent[i]) {
                r.link.sendReliable(call);
                ++f.sent;
            }
        }
        pace();
    }
}

void callFlood(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& f) {
    auto conns = swarm(4, 8, "127.9");
    auto start = Clock::now();
    std::vector<double> sentAt(conns.size(), 0);
    while (!stop) {
        auto now = Clock::now();
        double t = std::chrono::duration<double>(now - start).count();
        for (std::size_t i = 0; i < conns.size(); ++i) {
            Raw& r = *conns[i];
            auto got = r.poll(f);
            if (!keepReady(r, port, now, got)) {
                sentAt[i] = t;
                continue;
            }
            for (const auto& m : got) {
                if (auto* j = std::get_if<msg::RoomJoined>(&m)) {
                    r.inRoom = true;
                    r.actor = j->localActor;
                    r.send(msg::Instantiate{r.actor * kViewsPerActor + 1, "Card", {}, {}, {}});
                }
                if (is<msg::Notice>(m)) ++f.refused;
            }
            if (!r.inRoom) {
                if (now >= r.next) {
                    r.send(msg::CreateRoom{fmt::format("flood-{}", i), RoomOptions{4, true, true, 0, 0}});
                    r.next = now + 1s;
                }
                sentAt[i] = t;
                continue;
            }
            msg::Call call{r.actor * kViewsPerActor + 1, CallTarget::Others, "updateDashboardRPC", {}};
            for (; sentAt[i] < t; sentAt[i] += 1.0 / 1150) {
                r.send(call);
                ++f.sent;
            }
        }
        pace();
    }
}

} // namespace zd::net::bench
