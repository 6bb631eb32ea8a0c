// A hostile client against a real server: every forbidden act is refused, counted and
// logged, the honest players never see it, and the room survives. Plus the transport limits.
#include "ArenaFixture.h"
#include "RawPeer.h"
#include "platform/net/StreamCodec.h"

#include <fmt/format.h>

namespace zd::net::test {
namespace {

class MaliciousClient : public ArenaFixture {
protected:
    MaliciousClient() : ArenaFixture({"--message-rate", "1000", "--message-burst", "1000"}) {}
};

TEST_F(MaliciousClient, EveryForbiddenActIsRefusedCountedAndLogged) {
    TestClient& honest = host("honest", "arena");
    honest.client.instantiateRoomObject("ResponsibleBotCard", {}, {});
    auto card = honest.client.instantiate("ResponsibleCard", {}, {});
    int callsOnHonest = 0;
    card->onCall("receiveDamageRPC", [&](const ValueList&, const MessageInfo&) { ++callsOnHonest; });
    pumpFor(all(), std::chrono::milliseconds(50));

    RawPeer evil;
    ASSERT_TRUE(evil.joinRoom(server.port(), "arena"));
    ASSERT_EQ(evil.actor(), 2);
    evil.send(msg::Instantiate{2001, "ResponsibleCard", {}, {}, {}}); // its own, allowed
    ASSERT_TRUE(pump([&] { return honest.saw("created 2001 ResponsibleCard"); }));
    honest.clearEvents();

    // A delta of one unchanged value against base 1, and a base whose values do not parse.
    const std::vector<std::uint8_t> state = {std::uint8_t(StreamKind::Delta), 1, 0};
    std::vector<std::uint8_t> badState = {std::uint8_t(StreamKind::Base), 1, 9, 9, 9};
    std::vector<std::uint8_t> garbage = {0xFF, 0x00, 0x13};
    auto truncated = encode(msg::Call{1001, CallTarget::Others, "receiveDamageRPC", {Value(5.0f)}});
    truncated.resize(truncated.size() - 2);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool stream;
        std::int16_t code;
    };
    const Case cases[] = {
        {"stream a view it does not own", encode(msg::Stream{1001, state}), true, code::Forbidden},
        {"stream the master's room object", encode(msg::Stream{1, state}), true, code::Forbidden},
        {"create a room object as a non-master", encode(msg::Instantiate{5, "ResponsibleBotCard", {}, {}, {}}), false,
         code::Forbidden},
        {"create in another player's view range", encode(msg::Instantiate{1005, "Fake", {}, {}, {}}), false,
         code::Forbidden},
        {"create with view number 0 of its range", encode(msg::Instantiate{2000, "Fake", {}, {}, {}}), false,
         code::Forbidden},
        {"create with a negative view id", encode(msg::Instantiate{-3, "Fake", {}, {}, {}}), false, code::Forbidden},
        {"call an unknown method", encode(msg::Call{1001, CallTarget::Others, "giveMoneyRPC", {}}), false,
         code::Forbidden},
        {"call on an unknown view", encode(msg::Call{4242, CallTarget::Others, "receiveDamageRPC", {}}), false,
         code::InvalidRequest},
        {"destroy another player's object", encode(msg::Destroy{1001}), false, code::Forbidden},
        {"destroy the master's room object", encode(msg::Destroy{1}), false, code::Forbidden},
        {"write properties of a forged actor", encode(msg::SetProperties{7, {{"Kills", Value(99)}}}), false,
         code::Forbidden},
        {"forge a relayed call from actor 1", encode(msg::CallRelay{1, 1001, 0, "receiveDamageRPC", {}}), false,
         code::Malformed},
        {"garbage", garbage, false, code::Malformed},
        {"a truncated call", truncated, false, code::Malformed},
        {"a malformed state update of its own view", encode(msg::Stream{2001, badState}), false, code::Malformed},
        {"a state delta sent on the ordered channel", encode(msg::Stream{2001, state}), false, code::Malformed},
        {"a string property over the size limit", encode(msg::SetProperties{2, {{"k", Value(std::string(2000, 'x'))}}}),
         false, code::LimitExceeded},
    };
    for (const auto& c : cases) {
        evil.clear();
        evil.sendBytes(c.bytes, c.stream);
        bool answered = false;
        for (int i = 0; i < 200 && !answered; ++i) {
            evil.pump(std::chrono::milliseconds(5));
            honest.client.service();
            answered = !evil.received<msg::Notice>().empty();
        }
        ASSERT_TRUE(answered) << c.what << ": no refusal";
        EXPECT_EQ(evil.received<msg::Notice>().front().code, c.code) << c.what;
        EXPECT_TRUE(server.waitForLine("from actor 2 in arena (127.0.0.1:", std::chrono::milliseconds(1000)))
            << "logged with the sender";
    }

    pumpFor(all(), std::chrono::milliseconds(100));
    EXPECT_EQ(callsOnHonest, 0);
    EXPECT_TRUE(honest.events.empty()) << "the honest client saw nothing of it, first: " << honest.events.front();
    EXPECT_NE(honest.client.findView(1001), nullptr);
    EXPECT_TRUE(honest.client.inRoom());
    EXPECT_FALSE(evil.disconnected()) << "a few bad messages do not cost the connection";
    EXPECT_EQ(honest.client.currentRoom()->playerCount(), 2);

    // The honest master still runs the room as before.
    honest.client.setRoomProperties({{"robot_kills", Value(1)}});
    EXPECT_TRUE(pump([&] { return honest.saw("room-props robot_kills"); }));

    EXPECT_EQ(server.stop(), 0);
    EXPECT_TRUE(server.waitForLine("refused: malformed=5 not-controller=4 not-master=1 bad-view-id=3 unknown-view=1 "
                                   "unknown-call=1 unknown-player=1 limit=1",
                                   std::chrono::milliseconds(100)))
        << "every refusal is counted by kind; the server said: " << server.lines().back() << " / "
        << server.lines()[server.lines().size() - 2];
}

TEST_F(MaliciousClient, AHelloOfAnotherVersionOrMagicIsRefusedSayingWhatWasWrong) {
    const std::string speaks = fmt::format("this server speaks version {}", kProtocolVersion);
    struct Case {
        msg::Hello hello;
        std::string reason;
    };
    const Case cases[] = {
        {{kProtocolMagic, 99, "", "old"}, "protocol version 99 is not supported; " + speaks},
        {{0x12345678, kProtocolVersion, "", "odd"},
         "not an arena client: its hello starts with 0x12345678 instead of 0x544e445a"},
    };
    for (const auto& c : cases) {
        RawPeer peer;
        ASSERT_TRUE(peer.connect(server.port()));
        peer.send(c.hello);
        for (int i = 0; i < 200 && !peer.disconnected(); ++i) peer.pump(std::chrono::milliseconds(5));
        ASSERT_TRUE(peer.disconnected()) << c.reason;
        EXPECT_EQ(peer.disconnectReason(), static_cast<std::uint32_t>(DisconnectReason::ProtocolMismatch));
        auto refused = peer.received<msg::Refused>();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].message, c.reason);
    }
}

TEST_F(MaliciousClient, SpeakingBeforeHelloCostsTheConnection) {
    RawPeer rude;
    ASSERT_TRUE(rude.connect(server.port()));
    rude.send(msg::JoinRandomRoom{});
    for (int i = 0; i < 200 && !rude.disconnected(); ++i) rude.pump(std::chrono::milliseconds(5));
    EXPECT_TRUE(rude.disconnected());
    EXPECT_EQ(rude.disconnectReason(), static_cast<std::uint32_t>(DisconnectReason::Kicked));
}

class RateLimited : public ArenaFixture {
protected:
    RateLimited() : ArenaFixture({"--message-rate", "20", "--message-burst", "20"}) {}
};

TEST_F(RateLimited, MessagesOverTheRateAreDroppedAndAFloodIsCutOff) {
    TestClient& honest = host("honest", "busy");
    RawPeer busy;
    ASSERT_TRUE(busy.joinRoom(server.port(), "busy"));
    busy.clear();
    for (int i = 0; i < 40; ++i) busy.send(msg::SetProperties{2, {{"n", Value(i)}}});
    busy.pump(std::chrono::milliseconds(200));
    honest.client.service();
    auto notices = busy.received<msg::Notice>();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front().code, code::RateLimited);
    EXPECT_FALSE(busy.disconnected()) << "twice the burst is busy, not a flood";
    ASSERT_TRUE(pump([&] { return honest.client.currentRoom()->player(2)->property("n"); }));
    EXPECT_LT(honest.client.currentRoom()->player(2)->property("n")->getOr(0), 30) << "the excess never landed";

    RawPeer flood;
    ASSERT_TRUE(flood.joinRoom(server.port(), "busy"));
    for (int i = 0; i < 200; ++i) flood.send(msg::SetProperties{3, {{"n", Value(i)}}});
    for (int i = 0; i < 200 && !flood.disconnected(); ++i) flood.pump(std::chrono::milliseconds(5));
    EXPECT_TRUE(flood.disconnected());
    EXPECT_TRUE(server.waitForLine("message flood"));
    EXPECT_TRUE(honest.client.inRoom());
}

TEST_F(MaliciousClient, AnOversizedMessageIsRefused) {
    host("honest", "big");
    RawPeer big;
    ASSERT_TRUE(big.joinRoom(server.port(), "big"));
    PropertyTable huge;
    for (int i = 0; i < 40; ++i) huge["k" + std::to_string(i)] = Value(std::string(1000, 'x'));
    big.clear();
    big.send(msg::SetProperties{2, huge});
    for (int i = 0; i < 200 && big.received<msg::Notice>().empty(); ++i) big.pump(std::chrono::milliseconds(5));
    auto notices = big.received<msg::Notice>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, code::LimitExceeded);
    EXPECT_NE(notices[0].message.find("over the 16384-byte limit"), std::string::npos) << notices[0].message;
}

class FewRooms : public ArenaFixture {
protected:
    FewRooms() : ArenaFixture({"--max-rooms", "1"}) {}
};

TEST_F(FewRooms, RoomsPerServerAreCapped) {
    host("first", "only");
    TestClient& second = ready("second");
    second.client.createRoom("another", arenaRoom());
    ASSERT_TRUE(pump([&] { return second.saw("create-room-failed 32753"); }));
    EXPECT_FALSE(second.client.inRoom());
    EXPECT_TRUE(second.client.isConnectedAndReady()) << "a refused creation leaves the client ready to retry";
}

class FewConnections : public ArenaFixture {
protected:
    FewConnections() : ArenaFixture({"--connect-rate", "0.2", "--connect-burst", "3"}) {}
};

TEST_F(FewConnections, ConnectionAttemptsPerAddressAreRateLimited) {
    std::vector<std::unique_ptr<RawPeer>> peers;
    int accepted = 0;
    for (int i = 0; i < 5; ++i) {
        peers.push_back(std::make_unique<RawPeer>());
        accepted += peers.back()->connect(server.port(), 400) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 3);
    EXPECT_TRUE(server.waitForLine("refused connection attempts from 127.0.0.1"));
}

class FewPeers : public ArenaFixture {
protected:
    FewPeers() : ArenaFixture({"--peers-per-address", "2"}) {}
};

TEST_F(FewPeers, PeersPerAddressAreCapped) {
    RawPeer a, b, c;
    EXPECT_TRUE(a.connect(server.port()));
    EXPECT_TRUE(b.connect(server.port()));
    EXPECT_FALSE(c.connect(server.port(), 400));
}

} // namespace
} // namespace zd::net::test
