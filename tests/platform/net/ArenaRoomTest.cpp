// Rooms on a real server: matchmaking, properties, late joiners, objects, calls, streams.
#include "ArenaFixture.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace zd::net::test {
namespace {

using ArenaRoom = ArenaFixture;

// matchmake() tries a random join and creates a room when that fails with 32760. The first player
// therefore creates, players 2 to 4 find that room, and the fifth is back where the first one was.
// Actor numbers count per room, so the fifth is actor 1 again.
TEST_F(ArenaRoom, RandomJoinCreatesThenFillsARoomOfFourAndTheFifthGetsANewRoom) {
    TestClient& first = matchmake("p1");
    EXPECT_TRUE(first.saw("join-random-failed 32760")) << "no room yet, so the first random join fails";
    EXPECT_TRUE(first.saw("created-room"));
    std::string room = first.client.currentRoom()->name;
    EXPECT_FALSE(room.empty()) << "the server names a room created without a name";
    EXPECT_TRUE(first.client.isMasterClient());

    for (int i = 2; i <= 4; ++i) {
        TestClient& c = matchmake("p" + std::to_string(i));
        EXPECT_EQ(c.client.currentRoom()->name, room);
        EXPECT_EQ(c.client.localActorNumber(), i);
        EXPECT_FALSE(c.client.isMasterClient());
    }
    // The fourth player is in the room before the first need have heard of it, so the first
    // client's count is waited for.
    ASSERT_TRUE(pump([&] { return first.client.currentRoom()->playerCount() == 4; }));
    EXPECT_TRUE(first.saw("player-entered 4"));

    TestClient& fifth = matchmake("p5");
    EXPECT_TRUE(fifth.saw("join-random-failed 32760")) << "the only room is full";
    EXPECT_NE(fifth.client.currentRoom()->name, room);
    EXPECT_EQ(fifth.client.localActorNumber(), 1);
    EXPECT_TRUE(fifth.client.isMasterClient());
}

// One room is closed and the other hidden, so a random join has nothing to choose. The codes keep
// the outcomes apart: 32760 when no room is found, 32751 for a closed room and 32758 for a name
// that does not exist.
TEST_F(ArenaRoom, RandomJoinSkipsClosedAndHiddenRooms) {
    TestClient& a = host("a", "closed");
    a.client.setRoomOpen(false);
    TestClient& b = host("b", "hidden");
    b.client.setRoomVisible(false);
    TestClient& c = ready("c");
    // The flags travel on other connections than c's join. Without waiting for both log lines, the
    // join could reach the server first and find a room still open and visible.
    ASSERT_TRUE(server.waitForLine("room closed is closed"));
    ASSERT_TRUE(server.waitForLine("room hidden is open and hidden"));
    c.client.joinRandomRoom();
    EXPECT_TRUE(pump([&] { return c.saw("join-random-failed 32760"); }));
    c.client.joinRoom("closed");
    EXPECT_TRUE(pump([&] { return c.saw("join-room-failed 32751"); })) << "a closed room refuses joins by name too";
    c.client.joinRoom("nowhere");
    EXPECT_TRUE(pump([&] { return c.saw("join-room-failed 32758"); }));
}

// Three clients and two lobbies: the room is made from "Arena", a random join from "Other" must
// miss it although it has places free, and one from "Arena" must find it.
TEST_F(ArenaRoom, RandomJoinLooksOnlyInTheClientsLobby) {
    TestClient& a = ready("a");
    a.client.joinLobby("Arena");
    ASSERT_TRUE(pump([&] { return a.saw("joined-lobby"); }));
    EXPECT_TRUE(a.client.inLobby());
    EXPECT_EQ(a.client.lobbyName(), "Arena");
    a.client.createRoom("", arenaRoom());
    ASSERT_TRUE(pump([&] { return a.client.inRoom(); }));
    EXPECT_FALSE(a.client.inLobby()) << "joining a room leaves the lobby";

    TestClient& elsewhere = ready("elsewhere");
    elsewhere.client.joinLobby("Other");
    ASSERT_TRUE(pump([&] { return elsewhere.client.inLobby(); }));
    elsewhere.client.joinRandomRoom();
    // The room exists by now, since its creator was waited for, so this failure is due to the
    // lobby and not to timing.
    EXPECT_TRUE(pump([&] { return elsewhere.saw("join-random-failed 32760"); }));

    TestClient& b = ready("b");
    b.client.joinLobby("Arena");
    ASSERT_TRUE(pump([&] { return b.client.inLobby(); }));
    b.client.joinRandomRoom();
    ASSERT_TRUE(pump([&] { return b.client.inRoom(); }));
    EXPECT_EQ(b.client.currentRoom()->name, a.client.currentRoom()->name);
}

// Follows one player's table through a first write, a partial write, a removal and a write by
// someone else, and then the room's table. The changes are checked on the other client, which
// shows what really travelled.
TEST_F(ArenaRoom, PropertyWritesCarryOnlyTheirKeysAndNoValueMeansAbsent) {
    TestClient& a = host("a", "props");
    TestClient& b = guest("b", "props");
    const Room* roomOfB = b.client.currentRoom();

    a.client.setPlayerProperties(1, {{"Kills", Value(0)}, {"car_path", Value("Vehicles/G63")},
                                     {"car_color_r", Value(1.0f)}, {"car_position", Value(Vec3{1, 2, 3})}});
    // The event lists the keys in byte order and not as written, so the upper-case "Kills" comes
    // before the "car_" keys.
    ASSERT_TRUE(pump([&] { return b.saw("player-props 1 Kills,car_color_r,car_path,car_position"); }));
    a.client.setPlayerProperties(1, {{"Kills", Value(1)}});
    ASSERT_TRUE(pump([&] { return b.saw("player-props 1 Kills"); }));
    const Player* aSeenByB = roomOfB->player(1);
    EXPECT_EQ(aSeenByB->property("Kills")->getOr(-1), 1);
    EXPECT_EQ(*aSeenByB->property("car_path")->get<std::string>(), "Vehicles/G63") << "untouched by the second write";
    EXPECT_EQ(*aSeenByB->property("car_position")->get<Vec3>(), (Vec3{1, 2, 3}));

    // An empty Value removes the key: the event marks it as absent, and a lookup then gives a null
    // pointer instead of an empty value.
    a.client.setPlayerProperties(1, {{"car_path", Value()}});
    ASSERT_TRUE(pump([&] { return b.saw("player-props 1 car_path=absent"); }));
    EXPECT_EQ(roomOfB->player(1)->property("car_path"), nullptr);
    EXPECT_EQ(a.client.localPlayer()->property("car_path"), nullptr) << "the writer reads it absent at once";

    // Another player's table, as when a kill is credited to the striker.
    b.client.setPlayerProperties(1, {{"Kills", Value(2)}});
    ASSERT_TRUE(pump([&] { return a.client.localPlayer()->property("Kills")->getOr(0) == 2; }));

    a.client.setRoomProperties({{"robot_destroyed", Value(false)}, {"robot_name", Value("Rex")}});
    ASSERT_TRUE(pump([&] { return b.saw("room-props robot_destroyed,robot_name"); }));
    EXPECT_EQ(*roomOfB->property("robot_destroyed")->get<bool>(), false);
    EXPECT_TRUE(a.saw("room-props robot_destroyed,robot_name")) << "the writer hears its own write confirmed";
}

// First two clients race for one key, and exactly one may win. Then a table of cases settles when
// an expectation counts as met.
TEST_F(ArenaRoom, ACheckedWriteAppliesOnlyWhileTheKeyHoldsWhatWasExpected) {
    TestClient& a = host("a", "claims");
    TestClient& b = guest("b", "claims");
    // Both claim the same free key before either hears of the other.
    std::vector<std::string> answers;
    // Writes 1 on the condition that the key holds 0. The free key passes for 0, so the claim the
    // server handles first succeeds; the second then meets 1 and is refused. The callback records
    // who got which answer.
    auto claim = [&](TestClient& c, const char* who) {
        return c.client.setRoomPropertiesIf({{"spawn_card_1", Value(1)}}, {{"spawn_card_1", Value(0)}},
                                            [&answers, who](bool applied) {
                                                answers.push_back(std::string(who) + (applied ? " yes" : " no"));
                                            });
    };
    ASSERT_TRUE(claim(a, "a"));
    ASSERT_TRUE(claim(b, "b"));
    // Nothing has been pumped since the claims, so a value here could only have been set by the
    // client itself.
    EXPECT_EQ(a.client.currentRoom()->property("spawn_card_1"), nullptr) << "a checked write waits for the server";
    ASSERT_TRUE(pump([&] { return answers.size() == 2; }));
    // Either client may win and the answers may arrive in either order; sorting leaves two
    // possible lists to compare with.
    std::sort(answers.begin(), answers.end());
    EXPECT_TRUE(answers == (std::vector<std::string>{"a no", "b yes"}) ||
                answers == (std::vector<std::string>{"a yes", "b no"}))
        << answers[0] << ", " << answers[1];
    for (TestClient* c : {&a, &b}) EXPECT_EQ(c->client.currentRoom()->property("spawn_card_1")->getOr(0), 1);

    // What a key must hold: an absent key passes for integer 0 and for absent, a present one only for itself.
    struct Case {
        PropertyTable expected;
        bool applied;
    };
    // Sent before the checked writes on the same connection, so n is 5 by the time the server
    // weighs them.
    a.client.setRoomProperties({{"n", Value(5)}});
    // A match needs the type as well as the number: 5.0f does not pass for the integer 5, nor
    // false for a missing key. In the last case n matches but "missing" does not hold 1, and one
    // failed expectation refuses the whole write.
    const Case cases[] = {
        {{{"missing", Value(0)}}, true},
        {{{"missing", Value()}}, true},
        {{{"missing", Value(false)}}, false},
        {{{"n", Value(5)}}, true},
        {{{"n", Value(0)}}, false},
        {{{"n", Value(5.0f)}}, false},
        {{{"n", Value(5)}, {"missing", Value(1)}}, false},
    };
    int i = 0;
    // -1 stands for a case not answered yet, and the wait below lasts until none is left.
    std::vector<int> results(std::size(cases), -1);
    for (const Case& c : cases) {
        // Each case writes a key of its own, w0 to w6, so the other client's table shows which
        // writes took effect. The index is captured by value, because i has moved on by the time
        // the answer arrives.
        a.client.setRoomPropertiesIf({{"w" + std::to_string(i), Value(1)}}, c.expected,
                                     [&results, i](bool applied) { results[std::size_t(i)] = applied ? 1 : 0; });
        ++i;
    }
    ASSERT_TRUE(pump([&] { return std::count(results.begin(), results.end(), -1) == 0; }));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(results[k], cases[k].applied ? 1 : 0) << "case " << k;
        EXPECT_EQ(b.client.currentRoom()->property("w" + std::to_string(k)) != nullptr, cases[k].applied) << "case " << k;
    }
}

// The host fills a room before b joins. b must find the properties in place when it is told it has
// joined, then get the surviving creations in their order, and only then what happens after its
// arrival.
TEST_F(ArenaRoom, LateJoinerGetsTheRoomThenThePlayersThenTheCreationsBeforeAnythingNew) {
    TestClient& a = host("a", "late");
    a.client.setRoomProperties({{"robot_kills", Value(0)}});
    a.client.setPlayerProperties(1, {{"car_path", Value("Vehicles/Dodge")}});
    a.client.instantiateRoomObject("WaypointsContainer", {}, {});
    a.client.instantiateRoomObject("ResponsibleBotCard", {5, 0, 5}, {});
    auto card = a.client.instantiate("ResponsibleCard", {1, 0, 1}, {});
    ASSERT_TRUE(card);
    // Created and destroyed before b arrives, so its creation must not appear in the expected
    // events.
    auto doomed = a.client.instantiate("Temporary", {}, {});
    a.client.destroy(*doomed);

    // Added without connecting, so the probe can be registered before there is a join to observe.
    TestClient& b = add("b");
    // What b knows at the moment it is told it joined.
    bool hadRoomProps = false, hadPlayerProps = false, sawCreationsBefore = true;
    struct Probe : ClientListener {
        std::function<void()> joined;
        void onJoinedRoom() override { joined(); }
    } probe;
    probe.joined = [&] {
        const Room* r = b.client.currentRoom();
        hadRoomProps = r->property("robot_kills") != nullptr;
        hadPlayerProps = r->player(1) && r->player(1)->property("car_path") != nullptr;
        sawCreationsBefore = b.events.size() > 1 && b.events.back().starts_with("created");
    };
    b.client.addListener(&probe);
    ASSERT_TRUE(b.client.connectUsingSettings().ok());
    ASSERT_TRUE(pump([&] { return b.client.isConnectedAndReady(); }));
    // Leaves nothing but the events of the join, since the whole list is compared below.
    b.clearEvents();
    b.client.joinRoom("late");
    ASSERT_TRUE(pump([&] { return a.saw("player-entered 2"); }));
    // Sent after the host saw b enter, so it is newer than the replay and has to come after it.
    a.client.setRoomProperties({{"after_join", Value(1)}});
    ASSERT_TRUE(pump([&] { return b.saw("room-props after_join"); }));

    EXPECT_TRUE(hadRoomProps);
    EXPECT_TRUE(hadPlayerProps);
    EXPECT_FALSE(sawCreationsBefore);
    const std::vector<std::string> expected = {"joined-room", "created 1 WaypointsContainer",
                                               "created 2 ResponsibleBotCard", "created 1001 ResponsibleCard",
                                               "room-props after_join"};
    // Comparing the full list checks the order and also that nothing extra arrived.
    EXPECT_EQ(b.events, expected) << "a destroyed object is not replayed";
    auto robot = b.client.findView(2);
    ASSERT_TRUE(robot);
    EXPECT_TRUE(robot->isRoomObject());
    // A room object has no player as its owner; the master, here actor 1, controls it.
    EXPECT_EQ(robot->controllerActorNumber(), 1);
    EXPECT_FALSE(robot->isMine());
    EXPECT_EQ(b.client.findView(1001)->ownerActorNumber(), 1);
    // The probe is a local variable while the client lives in the fixture until TearDown, so it
    // must be taken off before it goes out of scope.
    b.client.removeListener(&probe);
}

// Room objects count 1, 2 and so on; a player's objects start at its actor number times 1000 plus
// 1, giving 1001 for actor 1 and 2001, 2002 for actor 2. Two players can thus number objects at
// once without agreeing first.
TEST_F(ArenaRoom, RoomObjectsComeOnlyFromTheMasterAndPlayersNumberTheirOwn) {
    TestClient& a = host("a", "objects");
    TestClient& b = guest("b", "objects");
    EXPECT_EQ(a.client.instantiateRoomObject("WaypointsContainer", {}, {})->viewId(), 1);
    EXPECT_EQ(b.client.instantiateRoomObject("ResponsibleBotCard", {}, {}), nullptr)
        << "a non-master's request does nothing";
    // The id is 2, so the request refused to b just before used up no number.
    EXPECT_EQ(a.client.instantiateRoomObject("ResponsibleBotCard", {}, {})->viewId(), 2);
    EXPECT_EQ(a.client.instantiate("ResponsibleCard", {}, {})->viewId(), 1001);
    auto bCard = b.client.instantiate("ResponsibleCard", {}, {});
    EXPECT_EQ(bCard->viewId(), 2001);
    EXPECT_EQ(b.client.instantiate("Extra", {}, {})->viewId(), 2002);
    EXPECT_TRUE(b.saw("created 2001 ResponsibleCard")) << "the creator's factory hears of it at once";

    ASSERT_TRUE(pump([&] { return a.saw("created 2002 Extra") && b.saw("created 2 ResponsibleBotCard"); }));
    EXPECT_FALSE(a.saw("created 1 ResponsibleBotCard"));
    EXPECT_TRUE(b.client.findView(2)->templatePath() == "ResponsibleBotCard");

    auto aCardOnB = b.client.findView(1001);
    EXPECT_FALSE(b.client.destroy(*aCardOnB)) << "only the controller destroys";
    EXPECT_TRUE(b.client.destroy(*bCard));
    // The handle turns invalid inside destroy(), before anything is pumped; the other client
    // learns of it through the message awaited below.
    EXPECT_FALSE(bCard->isValid());
    ASSERT_TRUE(pump([&] { return a.saw("destroyed 2001"); }));
    EXPECT_EQ(a.client.findView(2001), nullptr);
    EXPECT_NE(a.client.findView(1001), nullptr);
}

TEST_F(ArenaRoom, CallsToAllRunLocallyInsideTheSendAndOthersOnlyElsewhere) {
    TestClient& a = host("a", "calls");
    TestClient& b = guest("b", "calls");
    auto card = a.client.instantiate("ResponsibleCard", {}, {});
    // A handler is set on a client's own copy of the object, so b must have received the creation
    // first.
    ASSERT_TRUE(pump([&] { return b.client.findView(1001) != nullptr; }));
    auto cardOnB = b.client.findView(1001);

    std::vector<std::string> onA, onB;
    MessageInfo infoOnB;
    // Makes a handler that logs the first argument, the sender and the view. It refers to the
    // caller's vector, and to info when given, so both must still exist whenever the clients are
    // pumped. A call without arguments is logged as 0.
    auto record = [](std::vector<std::string>& log, MessageInfo* info) {
        return [&log, info](const ValueList& args, const MessageInfo& i) {
            log.push_back(fmt::format("{} from {} on {}", args.empty() ? 0.0f : args[0].getOr(0.0f), i.senderActor,
                                      i.viewId));
            if (info) *info = i;
        };
    };
    card->onCall("receiveDamageRPC", record(onA, nullptr));
    cardOnB->onCall("receiveDamageRPC", record(onB, &infoOnB));
    card->onCall("updateDashboardRPC", record(onA, nullptr));
    cardOnB->onCall("updateDashboardRPC", record(onB, nullptr));

    ASSERT_TRUE(card->call("receiveDamageRPC", CallTarget::All, {Value(10.5f), Value(2)}));
    EXPECT_EQ(onA, std::vector<std::string>{"10.5 from 1 on 1001"}) << "ran before call() returned";
    ASSERT_TRUE(pump([&] { return onB.size() == 1; }));
    EXPECT_EQ(onB[0], "10.5 from 1 on 1001");
    EXPECT_GT(infoOnB.timestamp, 0.0);

    card->call("updateDashboardRPC", CallTarget::Others);
    ASSERT_TRUE(pump([&] { return onB.size() == 2; }));
    // Checked once b has run the call, so the size of 1 is still that of the first call.
    EXPECT_EQ(onA.size(), 1u) << "Others does not run on the sender";

    // The receiver can call back: the sender is stamped by the server, not claimed.
    cardOnB->call("receiveDamageRPC", CallTarget::Others, {Value(3.0f), Value(1)});
    ASSERT_TRUE(pump([&] { return onA.size() == 2; }));
    // The card belongs to actor 1 but the call came from b, so the sender must read 2. The
    // argument 3.0f prints as "3" because fmt drops the empty fraction.
    EXPECT_EQ(onA[1], "3 from 2 on 1001");
}

/// Writes and reads a few values of each kind, as a car's state does.
struct CarState : StreamObserver {
    float health = 100;
    std::int32_t gear = 1;
    bool engineRunning = true;
    Vec3 position;
    Quat rotation;
    int reads = 0;
    bool readOk = true;
    // The values go out without names, so onStreamRead has to take them in exactly this order and
    // with the same types.
    void onStreamWrite(StreamWriter& out) override {
        out.writeFloat(health);
        out.writeInt(gear);
        out.writeBool(engineRunning);
        out.writeVec3(position);
        out.writeQuat(rotation);
    }
    void onStreamRead(StreamReader& in, const MessageInfo&) override {
        health = in.readFloat();
        gear = in.readInt();
        engineRunning = in.readBool();
        position = in.readVec3();
        rotation = in.readQuat();
        // Asks for both: the reads succeeded, and nothing was left over that the reader did not
        // expect. It is set anew at each update, so it speaks for the latest one.
        readOk = in.ok() && in.atEnd();
        ++reads;
    }
};

// The host is master and so controls room object 1: its observer writes and b's reads. The later
// parts check that b's observer never writes back and that a reader of the wrong shape is noticed.
TEST_F(ArenaRoom, TheControllerStreamsItsStateAndTheOthersReadItInOrder) {
    TestClient& a = host("a", "stream");
    TestClient& b = guest("b", "stream");
    a.client.setSendRate(50);
    auto robot = a.client.instantiateRoomObject("ResponsibleBotCard", {}, {});
    CarState local, remote;
    local.health = 42.5f;
    local.gear = 3;
    local.engineRunning = false;
    local.position = {10, 0, -4};
    local.rotation = {0, 0.6f, 0, 0.8f};
    // The values are set before the observer is added, so the first update already carries them.
    robot->addObserved(&local);
    ASSERT_TRUE(pump([&] { return b.client.findView(1) != nullptr; }));
    auto robotOnB = b.client.findView(1);
    robotOnB->addObserved(&remote);

    // Waiting for three updates shows a stream that goes on, not a single delivery.
    ASSERT_TRUE(pump([&] { return remote.reads >= 3; }));
    EXPECT_TRUE(remote.readOk);
    EXPECT_EQ(remote.health, 42.5f);
    EXPECT_EQ(remote.gear, 3);
    EXPECT_FALSE(remote.engineRunning);
    EXPECT_EQ(remote.position, (Vec3{10, 0, -4}));
    EXPECT_EQ(remote.rotation, (Quat{0, 0.6f, 0, 0.8f}));
    EXPECT_EQ(local.reads, 0) << "the controller never reads its own stream";

    // b does not control the robot, so its observer is never asked to write.
    remote.reads = 0;
    // A marker: if b wrote too, this -1 would travel to the host and replace its 42.5. At 50 sends
    // a second, the 100 ms below leave time for about five updates.
    remote.health = -1;
    pumpFor(all(), std::chrono::milliseconds(100));
    EXPECT_EQ(local.health, 42.5f);

    // A reader out of step with the writer notices instead of misreading.
    struct WrongOrder : StreamObserver {
        bool ok = true;
        void onStreamWrite(StreamWriter&) override {}
        void onStreamRead(StreamReader& in, const MessageInfo&) override {
            // The stream starts with health, a float, so asking for an integer fails at the first
            // value.
            in.readInt();
            ok = in.ok();
        }
    } wrong;
    // Takes the matching reader off first, so that the wrong one alone reads the stream.
    robotOnB->clearObserved();
    robotOnB->addObserved(&wrong);
    // The mismatch happens while pumping, so the capture has to exist before the wait to catch the
    // warning.
    LogCapture log;
    ASSERT_TRUE(pump([&] { return !wrong.ok; }));
    EXPECT_TRUE(log.contains("did not match its reader", LogLevel::Warning));
}

// With actor 1 gone, 2 and 3 remain, so b must become master on both clients and take over control
// of the room object.
TEST_F(ArenaRoom, TheMasterSwitchesToTheLowestRemainingActorWhenTheMasterLeaves) {
    TestClient& a = host("a", "master");
    TestClient& b = guest("b", "master");
    TestClient& c = guest("c", "master");
    a.client.instantiateRoomObject("ResponsibleBotCard", {}, {});
    ASSERT_TRUE(pump([&] { return b.client.findView(1) && c.client.findView(1); }));
    EXPECT_FALSE(b.client.findView(1)->isMine());

    bool masterInsideLeft = false;
    struct Probe : ClientListener {
        std::function<void()> left;
        void onPlayerLeftRoom(const Player&) override { left(); }
    } probe;
    // Set before the listener is added, since calling an empty std::function throws. It asks for
    // the master inside the callback, because afterwards the answer could be right even if the
    // change had come too late.
    probe.left = [&] { masterInsideLeft = b.client.isMasterClient(); };
    b.client.addListener(&probe);

    a.client.leaveRoom(false);
    ASSERT_TRUE(pump([&] { return b.saw("player-left 1") && c.saw("player-left 1"); }));
    EXPECT_TRUE(masterInsideLeft) << "the new master knows it when told the old one left";
    EXPECT_TRUE(b.saw("master 2"));
    EXPECT_TRUE(c.saw("master 2"));
    EXPECT_TRUE(b.client.isMasterClient());
    EXPECT_FALSE(c.client.isMasterClient());
    EXPECT_TRUE(b.client.findView(1)->isMine()) << "room-owned objects follow the master";
    // b has made no room object before, yet the next id is 2: the new master carries on after the
    // object it took over.
    EXPECT_EQ(b.client.instantiateRoomObject("Another", {}, {})->viewId(), 2);
    b.client.removeListener(&probe);
}

} // namespace
} // namespace zd::net::test
