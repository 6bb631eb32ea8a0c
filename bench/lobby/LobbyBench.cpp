// The lobby's own costs.
//   BM_JoinDecision: a join-random request handled by the lobby's logic (decode, choice
//     over the directory snapshot, ticket signed, hand-over encoded), one core, no sockets.
//   BM_Join/direct and BM_Join/lobby: connect and get into a new room, straight to a room
//     server or through the lobby (real processes on loopback); each repetition is one join,
//     so the median aggregate is the median join.
//   BM_RoomChangeInRedis: one room change written to a real Redis, with the commands it takes.
#include "Cluster.h"
#include "RedisProcess.h"

#include "arena-lobby/LobbyCore.h"
#include "arena-server/Transport.h"

#include "platform/core/Log.h"
#include "platform/directory/RedisDirectory.h"
#include "platform/net/MessageCodec.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

using namespace zd;
using Clock = std::chrono::steady_clock;

// Drops what the lobby sends, so no socket work enters the timing. Only the bytes of single sends
// are added up.
class NullTransport final : public server::Transport {
public:
    void send(server::PeerId, std::uint8_t, std::span<const std::uint8_t> bytes) override { sent += bytes.size(); }
    void sendMany(std::span<const server::PeerId>, std::uint8_t, std::span<const std::uint8_t>) override {}
    void disconnect(server::PeerId, net::DisconnectReason) override {}
    std::size_t sent = 0;
};

/// Three servers and 300 rooms in various states, as a busy directory looks.
directory::Snapshot busyDirectory() {
    directory::Snapshot snap;
    // The servers go in with a load of 0, because the room loop below adds each room's players to
    // its server.
    for (int s = 0; s < 3; ++s)
        snap.servers.push_back({"srv" + std::to_string(s), "10.0.0." + std::to_string(s) + ":7777", "eu", 1000, 0});
    for (int r = 0; r < 300; ++r) {
        directory::RoomEntry room;
        room.server = "srv" + std::to_string(r % 3);
        room.name = room.key = "room-" + std::to_string(r);
        room.lobby = "Arena";
        // Players cycle through 1, 2, 3, 4, so every fourth room is full and cannot be joined.
        // Each server gets 100 rooms and ends with a load of 250.
        room.players = 1 + r % 4; // a quarter full
        room.maxPlayers = 4;
        room.order = static_cast<std::uint64_t>(r);
        snap.servers[static_cast<std::size_t>(r % 3)].load += room.players;
        snap.rooms.push_back(room);
    }
    return snap;
}

// Sets up 1,000 sessions outside the timed loop, then lets them take turns asking for a random
// room. Lobby time is a plain number moved by hand, so it does not depend on how fast the loop
// runs.
void BM_JoinDecision(benchmark::State& state) {
    log::setQuiet(true);
    NullTransport transport;
    lobby::LobbyOptions options;
    options.ticketSecret = net::test::kClusterSecret;
    // Raised far above the load here, so that message limits do not turn requests away and spoil
    // the figure.
    options.messagesPerSecond = 1e9;
    options.messageBurst = 1e9;
    lobby::LobbyCore core(options, transport);
    std::uint64_t now = 1000;
    core.setTime(now);
    const auto snap = busyDirectory();
    constexpr int kSessions = 1000;
    for (server::PeerId p = 1; p <= kSessions; ++p) {
        core.onConnect(p, "127.0.0.1:" + std::to_string(p));
        // Each session says hello and enters the lobby before the timing starts, so the loop
        // measures the join request alone.
        core.onMessage(p, net::encode(net::msg::Hello{net::kProtocolMagic, net::kProtocolVersion,
                                                      "user-" + std::to_string(p), "n"}));
        core.onMessage(p, net::encode(net::msg::JoinLobby{"Arena"}));
    }
    // Encoded once, since building the request is the client's work and not the lobby's.
    const auto request = net::encode(net::msg::JoinRandomRoom{});
    server::PeerId peer = 1;
    std::int64_t n = 0;
    for (auto _ : state) {
        // A fresh snapshot every 100 decisions, as a 100 ms refresh at a thousand joins a second.
        if (n % 100 == 0) {
            // Also runs at n = 0, so the first decision already has a snapshot. The refresh is
            // inside the timed loop, so its cost is spread over 100 decisions.
            core.setTime(now += 100);
            core.update(snap);
        }
        core.onMessage(peer, request);
        // Goes round the ids 1 to 1000: 999 gives 1000, and 1000 gives 1. Each session therefore
        // asks again only after 1,000 decisions, which is 1,000 ms of lobby time.
        peer = peer % kSessions + 1;
        ++n;
    }
    state.SetItemsProcessed(n);
    // Shows how many requests ended in a redirect; a high failed count means the time is not that
    // of real hand-overs.
    state.counters["redirects"] = static_cast<double>(core.stats().redirects);
    state.counters["failed"] = static_cast<double>(core.stats().failed);
}
BENCHMARK(BM_JoinDecision)->Unit(benchmark::kMicrosecond);

/// Connects and gets into a new room; false when it did not within the time-out.
bool joinNewRoom(std::uint16_t port, double& seconds) {
    net::Client client;
    client.settings().port = port;
    client.settings().connectTimeoutMs = 2000;
    auto start = Clock::now();
    if (!client.connectUsingSettings()) return false;
    bool asked = false;
    // Polls without sleeping, so the measured time is not rounded up to a sleep interval. The 3 s
    // limit covers connecting and entering the room together.
    while (!client.inRoom() && Clock::now() - start < std::chrono::seconds(3)) {
        client.service();
        if (!asked && client.isConnectedAndReady()) {
            // A request that returns false leaves asked unset, so the next pass tries again; once
            // accepted it is not repeated.
            asked = client.createRoom("", {4, true, true, 0, 0});
        }
    }
    // The clock is read before leaving and disconnecting, which keeps the teardown out of the
    // result.
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bool ok = client.inRoom();
    client.leaveRoom(false);
    client.disconnect();
    // Keeps serving the client for about 20 ms at most, so the disconnect can finish before the
    // client is destroyed.
    for (int i = 0; i < 20 && client.state() != net::ClientState::Disconnected; ++i) {
        client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ok;
}

void BM_Join(benchmark::State& state) {
    log::setQuiet(true);
    // Static, so the processes start once and serve all repetitions of both variants; starting
    // them is never part of a join's time.
    static std::unique_ptr<net::test::Cluster> cluster;
    static std::unique_ptr<net::test::ServerProcess> direct;
    if (!cluster) {
        cluster = std::make_unique<net::test::Cluster>(std::vector<std::string>{"eu"});
        // The limits are raised because the repeated joins come quickly one after another from the
        // same machine.
        direct = std::make_unique<net::test::ServerProcess>(
            std::vector<std::string>{"--rooms-per-minute", "100000", "--connect-rate", "5000", "--connect-burst", "5000"});
    }
    if (!cluster->problem().empty() || !direct->port()) {
        state.SkipWithError(("the set-up did not start: " + cluster->problem()).c_str());
        return;
    }
    const bool viaLobby = state.range(0) == 1;
    const std::uint16_t port = viaLobby ? cluster->lobbyPort() : direct->port();
    for (auto _ : state) {
        double seconds = 0;
        if (!joinNewRoom(port, seconds)) {
            state.SkipWithError("a join did not complete");
            return;
        }
        // Reports only the time joinNewRoom measured, as the benchmark uses manual time.
        state.SetIterationTime(seconds);
    }
    state.SetLabel(viaLobby ? "lobby" : "direct");
}
BENCHMARK(BM_Join)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(60)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_RoomChangeInRedis(benchmark::State& state) {
    net::test::RedisProcess redis;
    if (!redis.problem().empty()) {
        state.SkipWithError(redis.problem().c_str());
        return;
    }
    directory::RedisDirectory dir(*directory::parseRedisAddress("unix:" + redis.socketPath()));
    directory::ServerEntry self{"srv", "127.0.0.1:7777", "eu", 1000, 0};
    // The server entry is written before any room that names it, and this first write also shows
    // whether Redis answers.
    if (!dir.putServer(self, 3000)) {
        state.SkipWithError("redis did not answer");
        return;
    }
    directory::RoomEntry room;
    room.server = "srv";
    room.name = room.key = "room-1";
    room.lobby = "Arena";
    room.maxPlayers = 4;
    // Taken after the server entry is written, so its commands do not count towards the room
    // changes.
    const auto before = dir.commands();
    std::int64_t changes = 0;
    for (auto _ : state) {
        // Runs 1, 2, 3, 4 and back to 1, so each write differs from the one before and is a real
        // change.
        room.players = 1 + static_cast<int>(changes % 4);
        if (!dir.putRoom(room, 3000)) {
            state.SkipWithError("a write failed");
            return;
        }
        ++changes;
    }
    state.SetItemsProcessed(changes);
    state.counters["commands_per_change"] = static_cast<double>(dir.commands() - before) / static_cast<double>(changes);
    state.counters["round_trips_per_change"] = 1;
}
BENCHMARK(BM_RoomChangeInRedis)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
