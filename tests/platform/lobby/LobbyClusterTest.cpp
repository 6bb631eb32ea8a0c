// The lobby with several room servers and Redis, all real processes on loopback.
#include "Cluster.h"
#include "RawPeer.h"

#include "platform/ticket/Ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <thread>

namespace zd::net::test {
namespace {

using namespace std::chrono_literals;

// The pump functions take plain pointers. These do not own the players, so the vector passed in
// has to outlive the call that uses the result.
std::vector<TestClient*> raw(const std::vector<std::unique_ptr<ArenaPlayer>>& players) {
    std::vector<TestClient*> out;
    for (const auto& p : players) out.push_back(p.get());
    return out;
}

bool allInRooms(const std::vector<std::unique_ptr<ArenaPlayer>>& players) {
    return std::all_of(players.begin(), players.end(), [](const auto& p) { return p->inRoom(); });
}

/// Players arriving a few at a time, as they do, not all in the same millisecond.
std::vector<std::unique_ptr<ArenaPlayer>> arrive(Cluster& c, int count, int perWave, std::chrono::milliseconds gap,
                                            const std::string& region = {}) {
    std::vector<std::unique_ptr<ArenaPlayer>> players;
    for (int i = 0; i < count; ++i) {
        players.push_back(std::make_unique<ArenaPlayer>(c.lobbyPort(), "p" + std::to_string(i), region));
        players.back()->play();
        // Pumps everyone who has arrived so far, not just the newest wave, so earlier players go
        // on matchmaking. With 400 players, 10 per wave and a gap of 40 ms, arrival takes at least
        // 1.6 s. Players of an incomplete last wave are left for the caller to pump.
        if ((i + 1) % perWave == 0) pumpFor(raw(players), gap);
    }
    return players;
}

/// A client that only goes as far as the lobby "Arena"; the test asks for rooms itself.
bool toLobby(TestClient& c, std::vector<TestClient*> others = {}) {
    // The client joins the others in the pump because they are all driven from this one thread; a
    // host left unpumped while a guest connects would not answer its server.
    others.push_back(&c);
    if (!c.client.connectUsingSettings()) return false;
    if (!pumpUntil(others, [&] { return c.saw("ready"); })) return false;
    c.client.joinLobby("Arena");
    return pumpUntil(others, [&] { return c.saw("joined-lobby"); });
}

// The cluster is built by start() and not by SetUp, because each test picks its own number of
// servers and their regions. It is torn down with the fixture, after the clients local to the test
// body are gone.
class LobbyCluster : public testing::Test {
protected:
    void start(const std::vector<std::string>& regions) {
        cluster = std::make_unique<Cluster>(regions);
        ASSERT_EQ(cluster->problem(), "");
    }
    std::unique_ptr<Cluster> cluster;
};

// Checks three things at once: the spread over servers, that a room name lives on a single server,
// and that players are put together instead of each getting a room.
TEST_F(LobbyCluster, FourHundredRandomJoinsSpreadOverTheServersByLoad) {
    start({"eu", "eu", "eu"});
    auto players = arrive(*cluster, 400, 10, 40ms);
    ASSERT_TRUE(pumpUntil(raw(players), [&] { return allInRooms(players); }, 60s));

    std::map<std::string, int> perServer;
    std::map<std::string, std::set<std::string>> serversOfRoom;
    std::map<std::string, int> perRoom;
    for (const auto& p : players) {
        ++perServer[p->serverAddress()];
        serversOfRoom[p->client.currentRoom()->name].insert(p->serverAddress());
        // Assigned, not added: every member of a room writes the same count. The sum over rooms
        // reaches 400 only if the counts that clients see agree with who is really there.
        perRoom[p->client.currentRoom()->name] = p->client.currentRoom()->playerCount();
    }
    ASSERT_EQ(perServer.size(), 3u);
    std::string spread;
    for (const auto& [address, n] : perServer) spread += std::to_string(n) + " ";
    for (const auto& [address, n] : perServer) {
        // An even split of 400 over three servers is about 133 each; 100 to 167 allows roughly a
        // quarter either way. The joined counts are printed so that a failure shows the entire
        // distribution.
        EXPECT_GE(n, 100) << spread;
        EXPECT_LE(n, 167) << spread;
    }
    for (const auto& [room, servers] : serversOfRoom) EXPECT_EQ(servers.size(), 1u) << room;
    int total = 0;
    for (const auto& [room, n] : perRoom) {
        EXPECT_LE(n, 4) << room;
        total += n;
    }
    EXPECT_EQ(total, 400);
    // Players meet: rooms are mostly full, not a room for each.
    std::map<std::string, int> failures;
    // Collected just to explain a failure below: many failed joins would be the likely reason for
    // too many rooms.
    for (const auto& p : players)
        for (const auto& e : p->events)
            if (e.find("failed") != std::string::npos) ++failures[e];
    std::string seen;
    for (const auto& [e, n] : failures) seen += e + " x" + std::to_string(n) + "; ";
    // Rooms of four would need at least 100 rooms for 400 players. The limit of 200 asks for two
    // players per room on average, leaving space for those who create a room at the same moment.
    EXPECT_LE(perRoom.size(), 200u) << seen;
}

TEST_F(LobbyCluster, JoinByNameFindsTheRoomOnWhicheverServerHoldsIt) {
    start({"eu", "eu", "eu"});
    // Rooms on every server first, so the named one is not simply on the only one.
    auto crowd = arrive(*cluster, 12, 4, 100ms);
    ASSERT_TRUE(pumpUntil(raw(crowd), [&] { return allInRooms(crowd); }, 10s));

    TestClient host(cluster->lobbyPort(), "host");
    ASSERT_TRUE(toLobby(host));
    host.client.createRoom("Midnight Run", arenaRoom());
    ASSERT_TRUE(pumpUntil({&host}, [&] { return host.client.inRoom(); }));

    // `code` decides which checks apply: 0 means the guest must end up in the host's room,
    // anything else is the refusal expected in lastCode.
    const struct {
        const char* what;
        std::string name;
        bool create;
        const char* expect; ///< event
        std::int16_t code;
    } cases[] = {
        {"same name", "Midnight Run", false, "joined-room", 0},
        {"other case", "midnight RUN", false, "joined-room", 0},
        {"no such room", "Noon Run", false, "join-room-failed", code::RoomDoesNotExist},
        {"a name that is taken", "MIDNIGHT run", true, "create-room-failed", code::RoomNameTaken},
    };
    for (const auto& c : cases) {
        TestClient guest(cluster->lobbyPort(), "guest");
        ASSERT_TRUE(toLobby(guest, {&host})) << c.what;
        guest.clearEvents();
        if (c.create)
            guest.client.createRoom(c.name, arenaRoom());
        else
            guest.client.joinRoom(c.name);
        // Ends on joining a room as well as on the expected event. A guest that gets in where a
        // refusal was due therefore fails the code check at once instead of running into the
        // timeout.
        ASSERT_TRUE(pumpUntil({&guest, &host}, [&] {
            return guest.client.inRoom() || std::any_of(guest.events.begin(), guest.events.end(), [&](const std::string& e) {
                return e.rfind(c.expect, 0) == 0;
            });
        })) << c.what;
        if (c.code) {
            EXPECT_EQ(guest.lastCode, c.code) << c.what;
            continue;
        }
        EXPECT_EQ(guest.client.roomServer(), host.client.roomServer()) << c.what;
        // Names match without regard to case, but the room keeps the spelling it was created with.
        EXPECT_EQ(guest.client.currentRoom()->name, "Midnight Run") << c.what;
        EXPECT_EQ(guest.client.currentRoom()->playerCount(), 2) << c.what;
        // The guest has to be out before the next case, which again expects exactly two players.
        // The short pump gives the leave time to reach the server while the host is kept going.
        guest.client.leaveRoom(false);
        pumpFor({&guest, &host}, 50ms);
    }
}

TEST_F(LobbyCluster, ARoomServersRefusalIsHeardBackAtTheLobbyWhereThePlayerCanAskAgain) {
    start({"eu", "eu"});
    TestClient host(cluster->lobbyPort(), "host");
    ASSERT_TRUE(toLobby(host));
    host.client.createRoom("Locked", arenaRoom());
    ASSERT_TRUE(pumpUntil({&host}, [&] { return host.client.inRoom(); }));
    host.client.setRoomOpen(false);
    // Gives the closing of the room time to reach the room server before the guest asks for it.
    pumpFor({&host}, 100ms);

    TestClient guest(cluster->lobbyPort(), "guest");
    ASSERT_TRUE(toLobby(guest, {&host}));
    // Clears the "joined-lobby" event from toLobby, so the later check that it was not seen
    // concerns just the way back from the refusal.
    guest.clearEvents();
    guest.client.joinRoom("Locked");
    ASSERT_TRUE(pumpUntil({&guest, &host}, [&] { return guest.saw("join-room-failed 32751"); })) << "room closed";
    EXPECT_EQ(guest.client.roomServer(), "") << "back at the lobby";
    EXPECT_TRUE(guest.client.inLobby()) << "and in the lobby it was in";
    EXPECT_FALSE(guest.saw("joined-lobby")) << "going back is not news to the player";
    guest.client.createRoom("Open Road", arenaRoom());
    ASSERT_TRUE(pumpUntil({&guest, &host}, [&] { return guest.client.inRoom(); }));
    EXPECT_EQ(guest.client.currentRoom()->name, "Open Road");
}

// "us" comes first and again last, so a lobby that always took the first server, or one that
// merely alternated from it, would fail.
TEST_F(LobbyCluster, APlayersRegionChoosesTheServer) {
    start({"eu", "us"});
    for (const char* region : {"us", "eu", "us"}) {
        ArenaPlayer p(cluster->lobbyPort(), "p", region);
        p.play();
        ASSERT_TRUE(pumpUntil({&p}, [&] { return p.inRoom(); })) << region;
        auto port = static_cast<std::uint16_t>(std::stoi(p.serverAddress().substr(p.serverAddress().rfind(':') + 1)));
        EXPECT_EQ(port, cluster->server(std::string(region) == "eu" ? 0 : 1).port()) << region;
        p.client.leaveRoom(false);
        pumpFor({&p}, 30ms);
    }
}

// The victim's address and id are taken before the kill, because idOf() looks in the directory,
// from which the entry is about to disappear.
TEST_F(LobbyCluster, AKilledServerLeavesTheDirectoryAndItsPlayersJoinAgain) {
    start({"eu", "eu", "eu"});
    auto players = arrive(*cluster, 30, 5, 60ms);
    ASSERT_TRUE(pumpUntil(raw(players), [&] { return allInRooms(players); }, 15s));

    std::map<std::string, int> perServer;
    for (const auto& p : players) ++perServer[p->serverAddress()];
    ServerProcess& victim = cluster->server(0);
    const std::string victimAddress = "127.0.0.1:" + std::to_string(victim.port());
    const std::string victimId = cluster->idOf(victim.port());
    ASSERT_FALSE(victimId.empty());
    // Without a player on the victim the rest of the test would pass without checking anything.
    ASSERT_GT(perServer[victimAddress], 0);

    victim.kill();
    const auto killedAt = std::chrono::steady_clock::now();
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() - killedAt < 5s) {
        // Pumping goes on while the directory is polled, so players on the surviving servers do
        // not time out as well.
        pumpFor(raw(players), 20ms);
        auto snap = cluster->directory().snapshot();
        ASSERT_TRUE(snap.ok()) << snap.error();
        // Both the server and its rooms have to be gone; a room left behind could still be handed
        // out by the lobby.
        gone = std::none_of(snap->servers.begin(), snap->servers.end(), [&](const auto& s) { return s.id == victimId; }) &&
               std::none_of(snap->rooms.begin(), snap->rooms.end(), [&](const auto& r) { return r.server == victimId; });
    }
    ASSERT_TRUE(gone) << "the dead server is still listed";
    // Its expiry is 2 s; a renewal may have landed just before the kill.
    EXPECT_LE(std::chrono::steady_clock::now() - killedAt, 2s + 1100ms);

    std::vector<ArenaPlayer*> stranded;
    for (const auto& p : players)
        if (p->serverAddress() == victimAddress) stranded.push_back(p.get());
    // The clients still report the dead server's address, as they have not noticed the loss in a
    // way that moves them. Equal counts confirm that the full group is followed from here on.
    ASSERT_EQ(static_cast<int>(stranded.size()), perServer[victimAddress]);
    // A killed process says no goodbye, so the clients notice by silence. That is why the wait is
    // long and the cause checked below is ClientTimeout.
    ASSERT_TRUE(pumpUntil(raw(players), [&] {
        return std::all_of(stranded.begin(), stranded.end(), [](ArenaPlayer* p) {
            return p->client.state() == ClientState::Disconnected;
        });
    }, 10s));
    for (ArenaPlayer* p : stranded) {
        EXPECT_EQ(p->lastCause, DisconnectCause::ClientTimeout);
        p->play();
    }
    ASSERT_TRUE(pumpUntil(raw(players), [&] { return allInRooms(players); }, 15s));
    for (ArenaPlayer* p : stranded) EXPECT_NE(p->serverAddress(), victimAddress);
}

// Each case changes one thing against a ticket that would be accepted, so a refusal can be traced
// to that one check.
TEST_F(LobbyCluster, ForgedReusedExpiredOrMisdirectedTicketsAreRefused) {
    start({"eu", "eu"});
    const std::uint16_t port = cluster->server(0).port();
    const std::string id = cluster->idOf(port);
    ASSERT_FALSE(id.empty());
    auto ticketFor = [&](std::string user, std::string server, std::int64_t lifeMs, std::string secret) {
        ticket::Ticket t;
        t.userId = std::move(user);
        t.serverId = std::move(server);
        t.request = ticket::Request::Create;
        t.room = "Tickets";
        // The clock value is made signed before adding, so that a negative lifetime gives a moment
        // in the past: -1 is one millisecond ago.
        t.expiresAtMs = static_cast<std::uint64_t>(static_cast<std::int64_t>(ticket::wallClockMs()) + lifeMs);
        t.nonce = ticket::newNonce();
        return ticket::sign(t, secret);
    };
    // Presents a ticket on a fresh connection and gives 0 when the room was joined, the code of
    // the refusal, or -1 when no answer came in 3 s. The results are spelled as std::int16_t
    // because a lambda needs one return type for all its returns.
    auto present = [&](const std::string& user, const std::string& text) {
        RawPeer peer;
        EXPECT_TRUE(peer.connect(port));
        peer.send(msg::Hello{kProtocolMagic, kProtocolVersion, user, "t"});
        msg::TicketJoin join;
        join.ticket = text;
        join.op = Operation::CreateRoom;
        join.room = "Tickets";
        join.options = arenaRoom();
        peer.send(join);
        auto until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < until) {
            peer.pump(5ms);
            if (!peer.received<msg::RoomJoined>().empty()) return std::int16_t{0};
            if (auto f = peer.received<msg::OpFailed>(); !f.empty()) return f.front().code;
        }
        return std::int16_t{-1};
    };
    // Signed once and used in two rows, since a second call would make a new nonce. The row order
    // matters: the first use must succeed for the second to count as a reuse. The 5 s lifetime
    // already runs while the earlier rows are presented.
    const std::string good = ticketFor("u1", id, 5000, kClusterSecret);
    const struct {
        const char* what;
        std::string user, text;
        std::int16_t code;
    } cases[] = {
        {"forged with another secret", "u1", ticketFor("u1", id, 5000, "not-the-cluster-secret-at-all"),
         code::TicketRefused},
        {"expired", "u1", ticketFor("u1", id, -1, kClusterSecret), code::TicketRefused},
        {"for another server", "u1", ticketFor("u1", "someone-else", 5000, kClusterSecret), code::TicketRefused},
        {"someone else's", "u2", ticketFor("u1", id, 5000, kClusterSecret), code::TicketRefused},
        {"not a ticket", "u1", "hello", code::TicketRefused},
        {"good", "u1", good, 0},
        {"the good one again", "u1", good, code::TicketRefused},
    };
    for (const auto& c : cases) EXPECT_EQ(present(c.user, c.text), c.code) << c.what;

    // Without a ticket a server behind a lobby takes nobody.
    RawPeer plain;
    ASSERT_TRUE(plain.connect(port));
    plain.send(msg::Hello{kProtocolMagic, kProtocolVersion, "u3", "t"});
    plain.send(msg::JoinRandomRoom{});
    // The request without a ticket is answered with Forbidden, not TicketRefused, which tells it
    // apart from a bad ticket.
    ASSERT_TRUE(plain.waitFor<msg::OpFailed>());
    EXPECT_EQ(plain.received<msg::OpFailed>().front().code, code::Forbidden);
}

// The room lives in its server's memory and the directory is just a listing of it, so losing Redis
// may hide the room for a while but must not end it.
TEST_F(LobbyCluster, ServersRegisterAgainAndTheLobbyRecoversWhenRedisRestarts) {
    start({"eu", "eu", "eu"});
    TestClient host(cluster->lobbyPort(), "host");
    ASSERT_TRUE(toLobby(host));
    host.client.createRoom("Survivor", arenaRoom());
    ASSERT_TRUE(pumpUntil({&host}, [&] { return host.client.inRoom(); }));

    // Half a second without Redis makes the servers and the lobby live through failed calls before
    // it comes back.
    cluster->redis().kill();
    pumpFor({&host}, 500ms);
    ASSERT_TRUE(cluster->redis().restart()) << cluster->redis().problem();
    // An empty Redis: everything in it now was written again by the servers.
    ASSERT_TRUE(cluster->waitForServers(3, 5s));
    bool listed = false;
    // Polls for about 2 s, since a server can be listed again before its rooms are.
    for (int i = 0; i < 100 && !listed; ++i) {
        auto snap = cluster->directory().snapshot();
        listed = snap && std::any_of(snap->rooms.begin(), snap->rooms.end(), [](const auto& r) {
                     return r.name == "Survivor";
                 });
        pumpFor({&host}, 20ms);
    }
    EXPECT_TRUE(listed) << "the room was not written again";
    EXPECT_TRUE(host.client.inRoom()) << "the room itself never depended on Redis";

    TestClient guest(cluster->lobbyPort(), "guest");
    ASSERT_TRUE(toLobby(guest, {&host}));
    guest.clearEvents();
    bool joined = false;
    // The lobby reads the directory every 50 ms; give it a few reads after the restart.
    for (int attempt = 0; attempt < 20 && !joined; ++attempt) {
        guest.client.joinRoom("Survivor");
        // The result is not asserted, because a refusal is expected while the lobby has not yet
        // read the restored room.
        pumpUntil({&guest, &host}, [&] { return guest.client.inRoom() || guest.saw("join-room-failed"); }, 3s);
        joined = guest.client.inRoom();
        // Without this an old "join-room-failed" event would end the next attempt's wait before
        // its answer arrives.
        guest.clearEvents();
        if (!joined) pumpFor({&guest, &host}, 100ms);
    }
    ASSERT_TRUE(joined);
    EXPECT_EQ(guest.client.roomServer(), host.client.roomServer());
}

} // namespace
} // namespace zd::net::test
