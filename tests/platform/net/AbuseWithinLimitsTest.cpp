// Abuse that stays inside every stated limit, on a real server over loopback: memory, slots,
// places, room flags, outgoing bytes, sustained rates, numbers, identities and names.
#include "ArenaFixture.h"
#include "RawPeer.h"
#include "platform/net/StreamCodec.h"
#include "SpoofedConnect.h"

#include <fmt/format.h>
#include <thread>

namespace zd::net::test {
namespace {

using Clock = std::chrono::steady_clock;

// Builds the bulk for the size tests: with 15 and 1000 it gives fifteen strings of 1000
// characters, so 15,000 characters before any encoding overhead. The letter follows the index and
// wraps at 26, which keeps it a lower-case letter for any count.
ValueList bigValues(int count, std::size_t each) {
    ValueList v;
    for (int i = 0; i < count; ++i) v.push_back(Value(std::string(each, static_cast<char>('a' + i % 26))));
    return v;
}

// The room names under test hold control bytes and broken UTF-8, so failure messages go through
// here: bytes 0x20 to 0x7E stay and the rest become a hex escape. A backslash is not doubled, so
// the result is for reading and cannot be turned back into the name.
std::string printable(const std::string& s) {
    std::string out;
    // Read as unsigned, byte 0xFF is 255 and prints as ff; where plain char is signed it would be
    // negative instead.
    for (unsigned char c : s)
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : fmt::format("\\x{:02x}", c);
    return out;
}

/// Services the peer until its operation has been answered, joined or failed.
bool answered(RawPeer& peer) {
    // Gives up after 1500 rounds of 2 ms, about 3 seconds. Whatever the peer has kept counts, so a
    // caller clears it before sending, or an older answer ends the wait at once.
    for (int i = 0; i < 1500; ++i) {
        if (!peer.received<msg::RoomJoined>().empty() || !peer.received<msg::OpFailed>().empty()) return true;
        peer.pump(std::chrono::milliseconds(2));
    }
    return false;
}

// Takes the newest failure, and a placeholder when there is none, so it can be streamed into an
// assertion whether or not the server refused something.
std::string lastOpFailure(const RawPeer& peer) {
    auto failed = peer.received<msg::OpFailed>();
    return failed.empty() ? std::string("(none)") : failed.back().message;
}

class MemoryLimits : public ArenaFixture {
protected:
    // One mebibyte and three rooms a minute are small enough to reach within a test. The message
    // rate is 1000 because the hog below sends about one creation per 2 ms, some 500 a second, and
    // the memory budget should be what stops it.
    MemoryLimits() : ArenaFixture({"--memory-budget-mib", "1", "--rooms-per-minute", "3", "--message-rate", "1000"}) {}
};

// Rooms 0, 1 and 2 must be granted and number 3 refused. The names differ, so the refusal cannot
// be about a name in use, and the peer leaves a granted room before it asks for the next.
TEST_F(MemoryLimits, RoomsFromOneAddressAreCappedPerMinute) {
    RawPeer spammer;
    ASSERT_TRUE(spammer.connect(server.port()));
    spammer.send(msg::Hello{kProtocolMagic, kProtocolVersion, "", "spam"});
    for (int i = 0; i < 4; ++i) {
        // Without this, answered() would return on the RoomJoined of the round before.
        spammer.clear();
        spammer.send(msg::CreateRoom{fmt::format("spam-{}", i), arenaRoom(0, 60'000)});
        ASSERT_TRUE(answered(spammer)) << i;
        if (i < 3) {
            ASSERT_FALSE(spammer.received<msg::RoomJoined>().empty()) << i << ": " << lastOpFailure(spammer);
            spammer.send(msg::LeaveRoom{false});
        } else {
            auto failed = spammer.received<msg::OpFailed>();
            ASSERT_EQ(failed.size(), 1u) << "the fourth room in a minute";
            EXPECT_EQ(failed[0].code, code::TooManyRooms);
            EXPECT_EQ(failed[0].message, "over 3 rooms a minute from one address");
        }
    }
}

// Two rooms share one server-wide budget: the hog spends it from its own room, the honest room
// feels it, and the hog's leaving must free it again. With just two rooms made, the limit of three
// a minute stays out of the way.
TEST_F(MemoryLimits, WhatWouldPassTheBudgetIsRefusedAndAGoneRoomGivesItsShareBack) {
    TestClient& honest = host("honest", "honest", arenaRoom(0, 0));
    RawPeer hog;
    ASSERT_TRUE(hog.connect(server.port()));
    hog.send(msg::Hello{kProtocolMagic, kProtocolVersion, "", "hog"});
    hog.send(msg::CreateRoom{"hog", arenaRoom(0, 0)});
    ASSERT_TRUE(hog.waitFor<msg::RoomJoined>());
    // Each creation is within every size limit; together they are over a megabyte.
    int created = 0;
    // Ends on the first notice, or after 119 creations if none comes. One creation carries 15,000
    // characters and 1,048,576 / 15,000 is just under 70, so the budget runs out well before the
    // loop does.
    for (int i = 1; i < 120 && hog.received<msg::Notice>().empty(); ++i) {
        // The hog is actor 1 of its own room, and a player's objects are numbered from its actor
        // number times 1000, so the ids run from 1001.
        hog.send(msg::Instantiate{1000 + i, "Junk", {}, {}, bigValues(15, 1000)});
        hog.pump(std::chrono::milliseconds(2));
        // Counts what was sent, not what was accepted. The notice may arrive some rounds late,
        // which is why the bound below is 80 and not 65.
        created = i;
    }
    ASSERT_TRUE(hog.waitFor<msg::Notice>());
    auto notice = hog.received<msg::Notice>().front();
    EXPECT_EQ(notice.code, code::LimitExceeded);
    EXPECT_EQ(notice.message, "the server's memory budget is spent; the object was not created");
    EXPECT_LT(created, 80) << "a megabyte holds about 65 of them";

    // The honest room cannot grow now either, but it is told why.
    auto card = honest.client.instantiate("ResponsibleCard", {}, {}, bigValues(15, 1000));
    ASSERT_TRUE(pump([&] { return honest.saw("refused 32755"); }));

    hog.send(msg::LeaveRoom{false});
    // The share comes back with the room's removal, so that is awaited first; a creation sent
    // earlier could still meet the spent budget.
    ASSERT_TRUE(server.waitForLine("room hog removed"));
    // The earlier refusal is still among the events and would fail the check below.
    honest.clearEvents();
    honest.client.instantiate("ResponsibleCard", {}, {}, bigValues(15, 1000));
    // A refusal that must not come cannot be waited for, so it gets 200 ms in which to show up.
    pumpFor(all(), std::chrono::milliseconds(200));
    EXPECT_FALSE(honest.saw("refused 32755")) << "the removed room's objects no longer count";
}

class FewSlots : public ArenaFixture {
protected:
    // Half of the six slots are reserved, which leaves three for new addresses. The per-address
    // and connect-rate limits lie far above what the tests use, so the slot rules decide, and a
    // handshake time of 800 ms keeps the expiry waits short.
    FewSlots()
        : ArenaFixture({"--max-peers", "6", "--peers-per-address", "50", "--connect-rate", "1000", "--connect-burst",
                        "1000", "--handshake-timeout-ms", "800", "--reserved-slots-percent", "50"}) {}
};

TEST_F(FewSlots, IdleConnectionsAreTimedOutAndANewcomerOverTheShareIsToldTheServerIsFull) {
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(idle.back()->connect(server.port(), 1000, "127.0.0.2")) << i;
    }
    RawPeer late;
    // The result is left unchecked: what counts is that the peer ends up disconnected, and with
    // which reason.
    late.connect(server.port(), 1000, "127.0.0.2");
    ASSERT_TRUE(late.waitDisconnected());
    EXPECT_EQ(late.disconnectReason(), static_cast<std::uint32_t>(DisconnectReason::ServerFull))
        << "new addresses have half the slots; the newcomer is told why it cannot stay";
    EXPECT_TRUE(server.waitForLine("the server is full"));

    // The idle peers connected before this clock starts, so part of their 800 ms is already gone.
    // That allows an upper bound on the wait but no exact one.
    auto start = Clock::now();
    for (auto& p : idle) EXPECT_TRUE(p->waitDisconnected(std::chrono::seconds(3)));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000)) << "no hello within the handshake time";
    EXPECT_EQ(idle[0]->disconnectReason(), static_cast<std::uint32_t>(DisconnectReason::Kicked));
    RawPeer next;
    EXPECT_TRUE(next.connect(server.port(), 1000, "127.0.0.2")) << "the idle ones' slots are free again";
}

TEST_F(FewSlots, HalfOpenConnectionsExpireAndReturningAddressesKeepTheirShare) {
    TestClient& regular = ready("regular"); // 127.0.0.1 has said hello: a returning address from now on
    pumpFor(all(), std::chrono::milliseconds(100));
    // The server has to remember the address after its connection is gone, since "back" arrives
    // later as another client with another nickname.
    regular.client.disconnect();
    ASSERT_TRUE(pump([&] { return !regular.client.isConnected(); }));

    // Requests from forged addresses that never finish the handshake.
    for (std::uint32_t i = 0; i < 20; ++i)
        ASSERT_TRUE(sendHalfOpenConnect(server.port(), fmt::format("127.0.1.{}", 10 + i), 1000 + i));
    // Gives the server time to take in the forged requests. If "back" connected before the slots
    // were taken, its success would prove nothing about the reserve.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TestClient& back = ready("back");
    EXPECT_TRUE(back.client.isConnectedAndReady()) << "the reserved slots still let a returning address in";
    RawPeer fresh;
    EXPECT_FALSE(fresh.connect(server.port(), 150, "127.0.0.3")) << "the share of new addresses is taken";

    RawPeer later;
    // An attempt may fail while the half-open slots last, so the loop below retries. It gives up
    // after 4 s, but the last check asks for 2.5 s, about three times the handshake time of 800
    // ms.
    auto start = Clock::now();
    bool in = false;
    while (!in && Clock::now() - start < std::chrono::seconds(4)) in = later.connect(server.port(), 200, "127.0.0.4");
    EXPECT_TRUE(in) << "half-open slots expire within the handshake time";
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
}

using Griefing = ArenaFixture;

// The hoarder visits "first" on even rounds and "second" on odd ones, three times each, and leaves
// an inactive place behind at each visit. If those piled up, the rooms would hold 2 hosts and 6
// places, eight in all, instead of three.
TEST_F(Griefing, AConnectionHoldsOnePlaceAtMostActiveOrInactive) {
    TestClient& a = host("a", "first", arenaRoom(60'000, 60'000));
    TestClient& b = host("b", "second", arenaRoom(60'000, 60'000));
    RawPeer hoarder;
    ASSERT_TRUE(hoarder.connect(server.port()));
    hoarder.send(msg::Hello{kProtocolMagic, kProtocolVersion, "", "hoarder"});
    for (int i = 0; i < 6; ++i) {
        // Empties the record so that the join and leave answers awaited below belong to this
        // round.
        hoarder.clear();
        hoarder.send(msg::JoinRoom{i % 2 ? "second" : "first", ""});
        ASSERT_TRUE(hoarder.waitFor<msg::RoomJoined>()) << i << ": " << lastOpFailure(hoarder);
        hoarder.send(msg::LeaveRoom{true});
        ASSERT_TRUE(hoarder.waitFor<msg::RoomLeft>());
    }
    pumpFor(all(), std::chrono::milliseconds(200));
    auto places = [](TestClient& c) { return c.client.currentRoom()->players.size(); };
    EXPECT_EQ(places(a) + places(b), 3u) << "the two hosts and one inactive place of the hoarder";
    // A fresh join gets a new actor number. In "second" the host is 1 and the hoarder's visits in
    // rounds 1, 3 and 5 get 2, 3 and 4, so the place that remains is 1 + 3 = 4, the latest one.
    EXPECT_TRUE(b.client.currentRoom()->player(b.client.localActorNumber() + 3)->isInactive);
    EXPECT_TRUE(server.waitForLine("given up: its connection took another place"));

    TestClient& c = ready("c");
    c.client.joinRoom("first");
    EXPECT_TRUE(pump([&] { return c.client.inRoom(); })) << "the room still has places for players";
}

// The request is sent by a raw peer, so it is the server that has to refuse it, not a check in the
// client library.
TEST_F(Griefing, OnlyTheMasterOpensClosesShowsOrHidesTheRoom) {
    TestClient& a = host("a", "flags");
    RawPeer member;
    ASSERT_TRUE(member.joinRoom(server.port(), "flags"));
    // Drops what came with the join, so that front() below is the answer to the flag request.
    member.clear();
    member.send(msg::SetRoomFlags{false, false});
    ASSERT_TRUE(member.waitFor<msg::Notice>());
    EXPECT_EQ(member.received<msg::Notice>().front().code, code::Forbidden);
    // Had the server passed the change on despite its notice, it would have this long to reach the
    // host.
    pumpFor(all(), std::chrono::milliseconds(100));
    EXPECT_TRUE(a.client.currentRoom()->isOpen);
    EXPECT_TRUE(a.client.currentRoom()->isVisible);
    TestClient& c = ready("c");
    // The host's copy of the flags might merely be out of date, so this asks the server: a random
    // join skips closed and hidden rooms, and this is the one room there is.
    c.client.joinRandomRoom();
    EXPECT_TRUE(pump([&] { return c.client.inRoom(); })) << "still open and visible";

    a.client.setRoomOpen(false);
    // "and visible" in the line also shows that closing the room leaves the other flag alone.
    ASSERT_TRUE(server.waitForLine("room flags is closed and visible")) << "the master may";
}

class FairShare : public ArenaFixture {
protected:
    // Without arguments the server runs on its own default limits, and those are what the tests
    // below measure.
    explicit FairShare(std::vector<std::string> args = {}) : ArenaFixture(std::move(args)) {}
};

// At 280 calls of 15,000 characters a second the sender offers about 4.2 MB a second, some 336
// calls in 1.2 s. It must be told that it is over its share yet stay connected, and the receiver
// that pauses must keep its place.
TEST_F(FairShare, ALoudSenderIsRefusedItsExcessAndAStalledReceiverStays) {
    TestClient& a = host("a", "loud");
    TestClient& slow = guest("slow", "loud");
    auto card = a.client.instantiate("ResponsibleCard", {}, {});
    RawPeer loud;
    ASSERT_TRUE(loud.joinRoom(server.port(), "loud"));
    // The calls are addressed to view 1001, so the slow client must know that object before they
    // start.
    ASSERT_TRUE(pump([&] { return slow.client.findView(1001) != nullptr; }));
    loud.clear();

    // 280 calls a second of 15 KB each, every one within the message and size limits;
    // the slow player stops reading for 300 ms in the middle.
    auto bytes = encode(msg::Call{1001, CallTarget::Others, "receiveDamageRPC", bigValues(15, 1000)});
    auto start = Clock::now();
    int sent = 0;
    while (Clock::now() - start < std::chrono::milliseconds(1200)) {
        auto elapsed = Clock::now() - start;
        // The number due follows from the time passed, not from the rounds made: at 500 ms it is
        // 140, and a round that took too long is made up for by the next.
        int due = static_cast<int>(std::chrono::duration<double>(elapsed).count() * 280);
        for (; sent < due; ++sent) loud.sendBytes(bytes);
        loud.pump(std::chrono::milliseconds(1));
        // The host is serviced without a pause, so the slow client is the one receiver that falls
        // behind.
        a.client.service();
        if (elapsed < std::chrono::milliseconds(400) || elapsed > std::chrono::milliseconds(700)) slow.client.service();
    }
    pumpFor(all(), std::chrono::milliseconds(300));
    EXPECT_TRUE(slow.client.inRoom()) << "the receiver that stalled was not dropped";
    // The line must be absent, so a short wait will do; the 300 ms of pumping above already gave
    // the server time to write it.
    EXPECT_FALSE(server.waitForLine("waiting to be sent", std::chrono::milliseconds(10)));
    auto notices = loud.received<msg::Notice>();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front().code, code::RateLimited);
    EXPECT_NE(notices.front().message.find("over its share"), std::string::npos) << notices.front().message;
    EXPECT_FALSE(loud.disconnected()) << "slowed, not cut off: it stays within the message rate";
}

/// Counts the updates it reads, and keeps the last one.
struct Counter : StreamObserver {
    std::int32_t value = 0;
    int reads = 0;
    // Counting before writing makes the first update carry 1. On the writing side the value is
    // therefore both the number of updates written and the newest number sent, and two readings of
    // it tell how many went out between them.
    void onStreamWrite(StreamWriter& out) override { out.writeInt(++value); }
    void onStreamRead(StreamReader& in, const MessageInfo&) override {
        value = in.readInt();
        ++reads;
    }
};

// The lagging peer is not among all(), so pumpFor services the writer alone, and that is how the
// peer falls behind. It then reads the numbers out of the raw updates itself.
TEST_F(FairShare, AReceiverThatIsBehindGetsOnlyTheNewestStateOfEachView) {
    TestClient& a = host("a", "behind");
    a.client.setSendRate(100);
    Counter writer;
    auto robot = a.client.instantiateRoomObject("ResponsibleBotCard", {}, {});
    robot->addObserved(&writer);
    RawPeer lagging;
    ASSERT_TRUE(lagging.joinRoom(server.port(), "behind"));
    // Both sides run normally at first, so the peer falls behind on a stream that is already
    // flowing.
    for (int i = 0; i < 100; ++i) {
        a.client.service();
        lagging.pump(std::chrono::milliseconds(2));
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the lagging client stops reading here
    lagging.clear();
    // Taken after the normal phase, so the difference below covers just the stall and the catching
    // up.
    int before = writer.value;
    pumpFor(all(), std::chrono::milliseconds(1500));
    for (int i = 0; i < 150; ++i) { // and reads again, taking what waited for it and what follows
        a.client.service();
        lagging.pump(std::chrono::milliseconds(2));
    }
    int sent = writer.value - before;
    auto updates = lagging.received<msg::StreamRelay>();
    ASSERT_FALSE(updates.empty());
    // About 150 updates are written in the 1.5 s stall and some 30 in the 300 ms after it, so the
    // bound is near 180 * 6 / 10 = 108. Passing on all of them would exceed it; merging leaves
    // roughly the last 30 and what was already under way.
    EXPECT_LT(static_cast<int>(updates.size()), sent * 6 / 10)
        << "of " << sent << " updates, the ones after it fell behind waited as one";
    StreamReader last(updates.back().payload);
    // The margin of 25, about 250 ms at 100 updates a second, allows for updates still on their
    // way when the loop ends.
    EXPECT_GE(last.readInt(), writer.value - 25) << "the newest state is what waited; " << updates.size() << " came";
}

class SteadyRate : public ArenaFixture {
protected:
    SteadyRate() : ArenaFixture({"--message-rate", "100", "--message-burst", "100", "--rate-grace-ms", "1000"}) {}
};

// One peer sends 380 messages a second and the other 80, against a rate of 100. If the burst of
// 100 drains at the excess of 280 a second it lasts about 0.36 s; with the grace of 1 s the cut is
// due near 1.4 s, between the bounds of 1 and 3 s.
TEST_F(SteadyRate, ASenderThatStaysOverTheRateIsCutOffAfterTheGrace) {
    host("a", "steady");
    RawPeer over, within;
    ASSERT_TRUE(over.joinRoom(server.port(), "steady"));
    ASSERT_TRUE(within.joinRoom(server.port(), "steady"));
    // 3.8 times the rate drops fewer than a flood's worth in any second, but never stops dropping.
    auto start = Clock::now();
    int sentOver = 0, sentWithin = 0;
    // The 4 s limit ends the loop if the cut never comes, and the assertion after it then reports
    // that.
    while (!over.disconnected() && Clock::now() - start < std::chrono::seconds(4)) {
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        for (; sentOver < static_cast<int>(t * 380); ++sentOver)
            over.send(msg::SetProperties{over.actor(), {{"n", Value(sentOver)}}});
        for (; sentWithin < static_cast<int>(t * 80); ++sentWithin)
            within.send(msg::SetProperties{within.actor(), {{"n", Value(sentWithin)}}});
        over.pump(std::chrono::milliseconds(1));
        within.pump(std::chrono::milliseconds(0));
    }
    auto took = Clock::now() - start;
    ASSERT_TRUE(over.disconnected());
    EXPECT_EQ(over.disconnectReason(), static_cast<std::uint32_t>(DisconnectReason::Kicked));
    EXPECT_GE(took, std::chrono::milliseconds(1000)) << "not before the burst and the grace are spent";
    EXPECT_LE(took, std::chrono::milliseconds(3000));
    EXPECT_TRUE(server.waitForLine("over 100 messages a second for more than 1000 ms"));
    EXPECT_FALSE(within.disconnected());
}

using Numbers = ArenaFixture;

TEST_F(Numbers, NaNAndInfiniteValuesAreRefusedEverywhere) {
    TestClient& a = host("a", "numbers");
    a.client.instantiate("ResponsibleCard", {}, {});
    RawPeer evil;
    ASSERT_TRUE(evil.joinRoom(server.port(), "numbers"));
    // This creation is valid, and 2001 is the first id of actor 2. The object must exist, or the
    // state case below could be refused for a missing object instead of for its NaN.
    evil.send(msg::Instantiate{2001, "ResponsibleCard", {}, {}, {}});
    ASSERT_TRUE(pump([&] { return a.saw("created 2001 ResponsibleCard"); }));
    // From here on, an event at the honest player means that something got through.
    a.clearEvents();

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    StreamWriter nanValues;
    nanValues.writeVec3({0, nan, 0});
    // The state is put together by hand: the Base kind byte, a 1, then the vector with the NaN as
    // its y.
    std::vector<std::uint8_t> nanState = {std::uint8_t(StreamKind::Base), 1};
    nanState.insert(nanState.end(), nanValues.bytes().begin(), nanValues.bytes().end());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Handed on to sendBytes; it is false in all the cases here.
        bool stream;
    };
    // A bad number can sit at different depths of a message, so the cases cover plain floats,
    // parts of vectors and rotations, a call argument, creation data and a stream payload. Actor 2
    // is the sending peer itself, and 0 addresses the room's own table.
    const Case cases[] = {
        {"a NaN property", encode(msg::SetProperties{2, {{"health", Value(nan)}}}), false},
        {"an infinite room property", encode(msg::SetProperties{0, {{"target", Value(-inf)}}}), false},
        {"a NaN in a position property", encode(msg::SetProperties{2, {{"car_position", Value(Vec3{1, nan, 2})}}}),
         false},
        {"an infinite rotation property", encode(msg::SetProperties{2, {{"spin", Value(Quat{0, 0, inf, 1})}}}), false},
        {"a NaN call argument", encode(msg::Call{1001, CallTarget::Others, "receiveDamageRPC", {Value(nan)}}), false},
        {"a NaN creation position", encode(msg::Instantiate{2002, "Card", {nan, 0, 0}, {}, {}}), false},
        {"an infinite creation datum", encode(msg::Instantiate{2003, "Card", {}, {}, {Value(inf)}}), false},
        {"a NaN in a state base", encode(msg::Stream{2001, nanState}), false},
    };
    for (const auto& c : cases) {
        // Each case has to earn its own notice; one left from the case before would hide a message
        // that was accepted.
        evil.clear();
        evil.sendBytes(c.bytes, c.stream);
        EXPECT_TRUE(evil.waitFor<msg::Notice>()) << c.what;
        a.client.service();
    }
    pumpFor(all(), std::chrono::milliseconds(100));
    // The text after the check is evaluated only when the check fails, so front() is called just
    // when there is an event.
    EXPECT_TRUE(a.events.empty()) << "nothing reached the honest player, first: " << a.events.front();
    EXPECT_EQ(a.client.currentRoom()->property("target"), nullptr);
}

using Identity = ArenaFixture;

// The host is actor 1 and the victim actor 2. Someone who presents the victim's user id with a
// wrong token must be seated as a stranger, while the victim keeps its connection, its place and
// its object.
TEST_F(Identity, AUserIdOrAGuessedTokenDoesNotTakeAPlace) {
    TestClient& a = host("a", "mine");
    TestClient& victim = add("victim");
    // The id has to be in the settings before connecting, which is why add() is used here: ready()
    // would connect at once.
    victim.client.settings().userId = "victim-id";
    ASSERT_TRUE(victim.client.connectUsingSettings().ok());
    ASSERT_TRUE(pump([&] { return victim.client.isConnectedAndReady(); }));
    victim.client.joinRoom("mine");
    ASSERT_TRUE(pump([&] { return victim.client.inRoom() && a.saw("player-entered 2"); }));
    auto card = victim.client.instantiate("ResponsibleCard", {}, {});

    // The last guess shares the real token's first 31 characters, so comparing just a part of the
    // token would let it through.
    const std::string guesses[] = {"", std::string(32, '0'), victim.client.rejoinToken("mine").substr(0, 31) + "x"};
    // The three peers must get 3, 4 and 5: the number of one that has left is not handed out
    // again.
    int actor = 3;
    for (const auto& guess : guesses) {
        RawPeer thief;
        ASSERT_TRUE(thief.connect(server.port()));
        thief.send(msg::Hello{kProtocolMagic, kProtocolVersion, "victim-id", "victim"});
        thief.send(msg::JoinRoom{"mine", guess});
        ASSERT_TRUE(thief.waitFor<msg::RoomJoined>()) << guess;
        auto joined = thief.received<msg::RoomJoined>().front();
        EXPECT_EQ(joined.localActor, actor++) << "a new player, not the victim's place";
        EXPECT_NE(joined.token, victim.client.rejoinToken("mine"));
        pumpFor(all(), std::chrono::milliseconds(50));
        EXPECT_TRUE(victim.client.inRoom()) << "the victim keeps its connection";
        ASSERT_NE(victim.client.findView(card->viewId()), nullptr);
        EXPECT_TRUE(victim.client.findView(card->viewId())->isMine()) << "and its car";
        // Gives the place back. The host, the victim and three such peers would make five, one
        // more than a room with these options takes.
        thief.send(msg::LeaveRoom{false});
        thief.pump(std::chrono::milliseconds(20));
    }
}

TEST_F(Identity, AnonymousIdsCannotBeGuessedFromOneAnother) {
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        RawPeer anon;
        ASSERT_TRUE(anon.connect(server.port()));
        anon.send(msg::Hello{kProtocolMagic, kProtocolVersion, "", "anon"});
        ASSERT_TRUE(anon.waitFor<msg::Welcome>());
        ids.push_back(anon.received<msg::Welcome>().front().userId);
    }
    for (const auto& id : ids) {
        // 21 is the five characters of "anon-" and 16 hex digits. Asserting the size first also
        // keeps the substr calls below within the string.
        ASSERT_EQ(id.size(), 21u) << id;
        EXPECT_EQ(id.substr(0, 5), "anon-");
        // The search starts at 5 because the prefix itself holds characters that are not hex
        // digits.
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 5), std::string::npos) << id;
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    // Compares the first eight of the 16 digits. Ids counted upwards would differ in their last
    // digits and agree here.
    EXPECT_NE(ids[1].substr(5, 8), ids[2].substr(5, 8)) << "not a counter";
}

using Names = ArenaFixture;

// Names that equal "Dup" after trimming and ignoring case must be refused as taken, and malformed
// or overlong ones as invalid. The two codes show which rule caught the name.
TEST_F(Names, RoomNamesAreCleanTrimmedAndComparedWithoutCase) {
    host("a", "Dup");
    RawPeer other;
    ASSERT_TRUE(other.connect(server.port()));
    other.send(msg::Hello{kProtocolMagic, kProtocolVersion, "", "other"});
    ASSERT_TRUE(other.waitFor<msg::Welcome>());
    struct Case {
        std::string name;
        std::int16_t code;
    };
    // The length is given for the name with the zero byte because building a string from a plain
    // literal stops there, which would leave "dup" and test the wrong rule. Byte 0xFF cannot occur
    // in UTF-8 at all.
    const Case refused[] = {
        {"DUP", code::RoomNameTaken},
        {"dup ", code::RoomNameTaken},
        {"  dUp", code::RoomNameTaken},
        {std::string("dup\0x", 5), code::InvalidRequest},
        {"dup\xff", code::InvalidRequest},
        {"\xc0\xaf", code::InvalidRequest}, // an overlong '/'
        {"a\nroom forged removed", code::InvalidRequest},
        {"tab\there", code::InvalidRequest},
        {std::string(33, 'x'), code::InvalidRequest},
    };
    for (const auto& c : refused) {
        other.clear();
        other.send(msg::CreateRoom{c.name, arenaRoom()});
        ASSERT_TRUE(other.waitFor<msg::OpFailed>()) << printable(c.name);
        EXPECT_EQ(other.received<msg::OpFailed>().front().code, c.code) << printable(c.name);
    }
    other.clear();
    // Sends 36 characters of which 32 remain, so this passes only if the name is trimmed before it
    // is measured.
    other.send(msg::CreateRoom{"  " + std::string(32, 'y') + "  ", arenaRoom()});
    ASSERT_TRUE(other.waitFor<msg::RoomJoined>()) << "32 characters after trimming";
    EXPECT_EQ(other.received<msg::RoomJoined>().front().name, std::string(32, 'y'));
    other.send(msg::LeaveRoom{false});
    // Drops the RoomJoined of the room just left; its name would otherwise be what front() returns
    // below.
    other.clear();
    other.send(msg::JoinRoom{" dUP", ""});
    ASSERT_TRUE(other.waitFor<msg::RoomJoined>());
    EXPECT_EQ(other.received<msg::RoomJoined>().front().name, "Dup") << "joined the room as it is named";
}

// A raw line break in a call name or a property key would let a client start a log line of its
// own. The server must write such bytes as visible escapes, so the text stays inside the line that
// reports it.
TEST_F(Names, WhatAClientSaysCannotForgeTheServersLines) {
    host("a", "logs");
    RawPeer forger;
    ASSERT_TRUE(forger.joinRoom(server.port(), "logs"));
    forger.send(msg::Call{1, CallTarget::Others, "x\nroom forged removed", {}});
    forger.send(msg::SetProperties{0, {{"k\r\nplayer 9 joined", Value(std::string(2000, 'z'))}}});
    ASSERT_TRUE(server.waitForLine("x\\x0aroom forged removed"));
    ASSERT_TRUE(server.waitForLine("k\\x0d\\x0aplayer 9 joined"));
    // Both escaped lines have been seen by now, so the log already holds whatever the two messages
    // caused.
    for (const auto& line : server.lines()) {
        EXPECT_FALSE(line.starts_with("room forged")) << line;
        EXPECT_FALSE(line.starts_with("player 9 joined")) << line;
    }
}

} // namespace
} // namespace zd::net::test
