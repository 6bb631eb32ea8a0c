// The lobby's conversation with one client, without sockets: what it answers, what the
// hand-over's ticket says, and what it does with clients that misbehave.
#include "arena-lobby/LobbyCore.h"

#include "platform/core/Log.h"
#include "platform/net/MessageCodec.h"
#include "platform/ticket/NonceLedger.h"

#include <gtest/gtest.h>

#include <map>

namespace zd::lobby {
namespace {

using namespace zd::net;

// Both sides of the hand-over use this value: options() gives it to the lobby that signs the
// tickets, and the ledgers in the ticket test check with it. If the two differed, every redeem
// would fail, whatever the ticket said.
constexpr const char* kSecret = "lobby-core-test-secret";

// Stands in for the network by decoding what the core sends and filing it per peer in order of
// sending. A disconnect only notes its reason: the peer's messages stay readable afterwards, and
// the core gets no call back about it.
class RecordingTransport final : public server::Transport {
public:
    // The assertion returns from send() alone, so bytes that do not decode fail the test but are
    // not recorded, and the test body runs on. The channel number is ignored.
    void send(server::PeerId peer, std::uint8_t, std::span<const std::uint8_t> bytes) override {
        auto m = decodeServerMessage(bytes);
        ASSERT_TRUE(m.ok()) << m.error();
        sent[peer].push_back(*m);
    }
    void sendMany(std::span<const server::PeerId> peers, std::uint8_t c, std::span<const std::uint8_t> b) override {
        for (auto p : peers) send(p, c, b);
    }
    void disconnect(server::PeerId peer, DisconnectReason reason) override { dropped[peer] = reason; }
    // Looks at the newest message only and gives null when that one is of another type, even if an
    // M was sent earlier. The tests rely on this to tell what the latest request was answered
    // with. The pointer goes into a vector, so use it before the next send to the same peer, which
    // may move the elements.
    template <class M> const M* last(server::PeerId peer) const {
        auto it = sent.find(peer);
        if (it == sent.end() || it->second.empty()) return nullptr;
        return std::get_if<M>(&it->second.back());
    }
    std::map<server::PeerId, std::vector<msg::ServerMessage>> sent;
    std::map<server::PeerId, DisconnectReason> dropped;
};

class LobbyTalk : public testing::Test {
protected:
    // The clock is set to 1000 and no test here moves it on, so everything a test does happens at
    // one moment of the core's time. In the snapshot srv-a is the lighter server (10 of 100
    // against 50 of 100) but the only room is on srv-b, so a create and a join lead to different
    // servers. The room's key is the lower-case form of its name.
    LobbyTalk() : core(options(), transport) {
        core.setTime(1000);
        directory::Snapshot snap;
        snap.servers = {{"srv-a", "10.0.0.1:7801", "eu", 100, 10}, {"srv-b", "10.0.0.2:7802", "eu", 100, 50}};
        directory::RoomEntry room;
        room.server = "srv-b";
        room.key = "night run";
        room.name = "Night Run";
        room.lobby = "Arena";
        room.players = 2;
        room.maxPlayers = 4;
        snap.rooms = {room};
        core.update(snap);
    }
    static LobbyOptions options() {
        LobbyOptions o;
        o.ticketSecret = kSecret;
        o.region = "eu";
        return o;
    }
    // Each peer greeted this way connects from the same address, so those peers share whatever the
    // core counts per address. A test that needs another address has to call onConnect itself.
    void hello(server::PeerId peer, const std::string& user) {
        core.onConnect(peer, "127.0.0.1:1");
        core.onMessage(peer, encode(msg::Hello{kProtocolMagic, kProtocolVersion, user, "n"}));
    }
        template <class M> void say(server::PeerId peer, const M& m) { core.onMessage(peer, encode(m)); }

    RecordingTransport transport;
    // Declared after transport because members are built in that order and the constructor hands
    // transport to the core.
    LobbyCore core;
};

TEST_F(LobbyTalk, WelcomesAsALobbyOfItsRegion) {
    hello(1, "u1");
    const auto* w = transport.last<msg::Welcome>(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->role, ServerRole::Lobby);
    EXPECT_EQ(w->region, "eu");
    EXPECT_EQ(w->userId, "u1");
    hello(2, "");
    ASSERT_NE(transport.last<msg::Welcome>(2), nullptr);
    EXPECT_FALSE(transport.last<msg::Welcome>(2)->userId.empty()) << "an anonymous player is given an id";
}

// For a random join the answer carries two operations: asked repeats what the client wanted, while
// op is JoinRoom, because the lobby has already picked the room and the client now joins it by
// name. The ticket is therefore one for a join too.
TEST_F(LobbyTalk, HandsRequestsOverWithATicketForThatPlayerServerAndRoom) {
    const struct {
        const char* what;
        msg::ClientMessage ask;
        Operation asked, op;
        const char* host;
        const char* room; ///< "" : a name the lobby made up
        ticket::Request request;
    } cases[] = {
        {"random join: the room with a place", msg::JoinRandomRoom{},
         Operation::JoinRandomRoom, Operation::JoinRoom, "10.0.0.2", "Night Run", ticket::Request::Join},
        {"join by name, any case", msg::JoinRoom{"NIGHT RUN", ""},
         Operation::JoinRoom, Operation::JoinRoom, "10.0.0.2", "Night Run", ticket::Request::Join},
        {"create with a name: the least loaded server", msg::CreateRoom{"Dawn", {}},
         Operation::CreateRoom, Operation::CreateRoom, "10.0.0.1", "Dawn", ticket::Request::Create},
        {"create without a name", msg::CreateRoom{"", {}}, Operation::CreateRoom,
         Operation::CreateRoom, "10.0.0.1", "", ticket::Request::Create},
    };
    hello(1, "u1");
    // Random joins look in the lobby the client has entered. The snapshot's room is listed under
    // this one; the test of failures enters another and gets no match.
    say(1, msg::JoinLobby{"Arena"});
    for (const auto& c : cases) {
        core.onMessage(1, encodeClient(c.ask));
        const auto* r = transport.last<msg::Redirect>(1);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->asked, c.asked) << c.what;
        EXPECT_EQ(r->op, c.op) << c.what;
        EXPECT_EQ(r->host, c.host) << c.what;
        // A made-up name cannot be known beforehand, so for an empty expectation only its prefix
        // is checked. The ticket below is then redeemed with the name taken from the redirect.
        if (*c.room) EXPECT_EQ(r->room, c.room) << c.what;
        else EXPECT_EQ(r->room.rfind("room-", 0), 0u) << c.what << ": " << r->room;
        // Turns the expected host back into the server id of the fixture's snapshot, since a
        // ticket names the id and not the address.
        const std::string server = std::string(c.host) == "10.0.0.1" ? "srv-a" : "srv-b";
        ticket::NonceLedger ledger(kSecret, server);
        auto ok = ledger.redeem(r->ticket, "u1", c.request, r->room, ticket::wallClockMs());
        EXPECT_TRUE(ok.ok()) << c.what << ": " << (ok.ok() ? "" : ok.error());
        // Has the same secret and differs only in the server id, and its own record of nonces is
        // empty. The refusal thus comes from the server named in the ticket, not from the redeem
        // just before.
        ticket::NonceLedger elsewhere(kSecret, server == "srv-a" ? "srv-b" : "srv-a");
        EXPECT_FALSE(elsewhere.redeem(r->ticket, "u1", c.request, r->room, ticket::wallClockMs()).ok()) << c.what;
    }
}

TEST_F(LobbyTalk, AnswersWhatItCannotPlaceWithTheRoomServersFailures) {
    hello(1, "u1");
    say(1, msg::JoinLobby{"Training"});
    const struct {
        const char* what;
        msg::ClientMessage ask;
        Operation op;
        std::int16_t code;
    } cases[] = {
        {"no room in this lobby", msg::JoinRandomRoom{}, Operation::JoinRandomRoom,
         code::NoRandomMatch},
        {"no such room", msg::JoinRoom{"Noon", ""}, Operation::JoinRoom,
         code::RoomDoesNotExist},
        {"a name that is taken", msg::CreateRoom{"night run", {}},
         Operation::CreateRoom, code::RoomNameTaken},
        {"a name with a control character", msg::CreateRoom{"a\nb", {}},
         Operation::CreateRoom, code::InvalidRequest},
        {"leaving a room it is not in", msg::LeaveRoom{true}, Operation::LeaveRoom,
         code::InvalidRequest},
    };
    for (const auto& c : cases) {
        core.onMessage(1, encodeClient(c.ask));
        const auto* f = transport.last<msg::OpFailed>(1);
        ASSERT_NE(f, nullptr) << c.what;
        EXPECT_EQ(f->op, c.op) << c.what;
        EXPECT_EQ(f->code, c.code) << c.what;
    }
    // A server whose entry has no usable address is never chosen.
    core.update({{{"srv-x", "no-port-here", "eu", 100, 0}, {"srv-y", "host:99999", "eu", 100, 0}}, {}});
    // One entry has no port at all and the other has 99999, above the highest port, 65535. Both
    // report a load of 0 out of 100, so only their addresses can rule them out.
    say(1, msg::CreateRoom{"Dusk", {}});
    ASSERT_NE(transport.last<msg::OpFailed>(1), nullptr);
    EXPECT_EQ(transport.last<msg::OpFailed>(1)->code, code::NoServer);
    core.update({}); // every server gone
    say(1, msg::CreateRoom{"Dawn", {}});
    ASSERT_NE(transport.last<msg::OpFailed>(1), nullptr);
    EXPECT_EQ(transport.last<msg::OpFailed>(1)->code, code::NoServer);
    // A request outside the lobby's work is answered with a Notice, not with the OpFailed that the
    // placement requests above get.
    say(1, msg::SetNickname{"not here"});
    ASSERT_NE(transport.last<msg::Notice>(1), nullptr) << "what only a room server does is refused";
    EXPECT_EQ(transport.last<msg::Notice>(1)->code, code::InvalidRequest);
}

// The core's clock stands still here, so all creations fall into the same minute and no budget
// comes back during the test.
TEST_F(LobbyTalk, RoomCreationsAreLimitedPerAddress) {
    hello(1, "u1");
    hello(2, "u2");
    int handedOver = 0;
    for (int i = 0; i < 11; ++i) {
        say(1, msg::CreateRoom{"r" + std::to_string(i), {}});
        // Adds 1 while the newest answer is a redirect. The eleventh create is answered with
        // OpFailed, so last() gives null and adds 0, which leaves 10.
        handedOver += transport.last<msg::Redirect>(1) != nullptr;
    }
    EXPECT_EQ(handedOver, 10) << "ten a minute from one address";
    ASSERT_NE(transport.last<msg::OpFailed>(1), nullptr);
    EXPECT_EQ(transport.last<msg::OpFailed>(1)->code, code::TooManyRooms);
    // Another connection from the same address shares its budget.
    say(2, msg::CreateRoom{"r-two", {}});
    ASSERT_NE(transport.last<msg::OpFailed>(2), nullptr);
    core.onConnect(3, "10.9.9.9:5");
    core.onMessage(3, encode(msg::Hello{kProtocolMagic, kProtocolVersion, "u3", "n"}));
    say(3, msg::CreateRoom{"r-three", {}});
    EXPECT_NE(transport.last<msg::Redirect>(3), nullptr) << "another address has its own";
}

TEST_F(LobbyTalk, ReadsEachServerAddressOnceAndFollowsItsChanges) {
    LogCapture capture;
    // The server id stays the same in every listing, so the core sees one server whose address
    // changes rather than a new server each time.
    auto listing = [](const char* address) {
        directory::Snapshot snap;
        snap.servers = {{"srv-z", address, "eu", 100, 0}};
        return snap;
    };
    // Counts over everything captured since the test began, so the expected numbers are running
    // totals: 1 after the first bad address, 2 after the second, and still 2 once good ones
    // follow.
    auto warnings = [&] {
        std::size_t n = 0;
        for (const auto& line : capture.lines())
            n += line.level == LogLevel::Warning &&
                 line.text.find("has an address that is not HOST:PORT") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 5; ++i) core.update(listing("no-port-here"));
    EXPECT_EQ(warnings(), 1u) << "said once, not on every snapshot";
    // Has the form HOST:PORT, but port 0 is refused as well.
    core.update(listing("host:0"));
    EXPECT_EQ(warnings(), 2u) << "another bad address is said again";

    hello(1, "u1");
    const struct {
        const char* address;
        const char* host;
        std::uint16_t port;
    } moves[] = {{"10.0.0.9:7900", "10.0.0.9", 7900}, {"10.0.0.8:7901", "10.0.0.8", 7901}};
    int room = 0;
    for (const auto& m : moves) {
        core.update(listing(m.address));
        // The number makes each name new, so the second create cannot fail over a name that was
        // handed out a moment before.
        say(1, msg::CreateRoom{"moved-" + std::to_string(room++), {}});
        const auto* r = transport.last<msg::Redirect>(1);
        ASSERT_NE(r, nullptr) << m.address;
        EXPECT_EQ(r->host, m.host) << "a server that moves is followed";
        EXPECT_EQ(r->port, m.port) << m.address;
    }
    EXPECT_EQ(room, 2);
    EXPECT_EQ(warnings(), 2u);
}

TEST_F(LobbyTalk, MisbehavingClientsAreRefusedOrDroppedNeverServed) {
    LogCapture capture;
    core.onConnect(1, "127.0.0.1:1");
    say(1, msg::JoinRandomRoom{});
    EXPECT_EQ(transport.dropped.count(1), 1u) << "spoke before hello";

    core.onConnect(2, "127.0.0.1:2");
    // The client hears why before it is dropped: the refusal must be the last message sent to it,
    // and the transport keeps it past the disconnect.
    say(2, msg::Hello{kProtocolMagic, kProtocolVersion - 1, "u2", "n"});
    ASSERT_NE(transport.last<msg::Refused>(2), nullptr);
    EXPECT_EQ(transport.last<msg::Refused>(2)->code, code::ProtocolMismatch);
    EXPECT_EQ(transport.dropped.count(2), 1u);

    hello(3, "u3");
    // The first byte is a known message type, so it is the body that fails to decode.
    const std::uint8_t junk[] = {static_cast<std::uint8_t>(ClientMsg::JoinRoom), 0xFF, 0xFF, 1};
    core.onMessage(3, junk);
    ASSERT_NE(transport.last<msg::Notice>(3), nullptr);
    EXPECT_EQ(transport.last<msg::Notice>(3)->code, code::Malformed);
    EXPECT_TRUE(capture.contains("malformed", LogLevel::Warning));
    EXPECT_EQ(transport.dropped.count(3), 0u) << "one bad message is dropped, not the client";
    // Makes 31 bad messages with the one above. Any that arrive after the drop are for a peer
    // without a session, which the core has to bear. The map holds one entry per peer, so the
    // count of 1 does not say how often disconnect was called.
    for (int i = 0; i < 30; ++i) core.onMessage(3, junk);
    EXPECT_EQ(transport.dropped.count(3), 1u) << "a stream of them is";
    // The transport never reports a closed connection, so the core itself has to remove the
    // session of each of the three peers when it drops them.
    EXPECT_EQ(core.sessionCount(), 0u);
}

} // namespace
} // namespace zd::lobby
