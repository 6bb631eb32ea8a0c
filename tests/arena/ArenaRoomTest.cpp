// The arena's room life cycle against the real server: start positions, the cards and
// the cars they build, the robot and its hand-over, a place taken back, no server.
#include "ArenaRoomFixture.h"
#include "CutLine.h"

#include "arena/ArenaCards.h"
#include "arena/ArenaPlayerScript.h"
#include "arena/ArenaRobots.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/render/Material.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

#include <set>

namespace ZantorGames::test {
namespace {

using zd::net::Value;

// Several clients run in this one process, so a car is checked from two sides: ownCar(x) is the
// car x drives, and copyOf(x, y) is the RemoteVehicle through which x sees the car of y.
class ArenaRoomTest : public ArenaRoomFixture {
protected:
    /// The robots fight meanwhile; while one of these lives, rams do no damage, so that a
    /// car's health changes only by the test's hand.
    struct NoRamDamage {
        // Member initialisers run before the constructor body, so this holds the scale as it was
        // before the body sets it to 0. The destructor puts it back even when a failed ASSERT
        // leaves the test early. The scale is static, so one guard covers all clients of the
        // process.
        float was = ArenaPlayerScript::damageScale;
        NoRamDamage() { ArenaPlayerScript::damageScale = 0; }
        ~NoRamDamage() { ArenaPlayerScript::damageScale = was; }
    };
};

// Counts the robots' cards a client holds by looking for "Bot))" in the card's name; ids without a
// card are skipped.
int robotCards(const ArenaClient& c) {
    int n = 0;
    for (std::int32_t id = 1; id < zd::net::kViewsPerActor; ++id)
        if (auto* card = c.manager->cardOf(id); card && card->name().find("Bot))") != std::string::npos) ++n;
    return n;
}

// The claims build up as 0 by a, 1 by b, 2 by hand and 3 by c, so d comes as the fourth player and
// finds no position free.
TEST_F(ArenaRoomTest, StartPositionsAreClaimedFromThePlayerCountOnAndAFullRoomCloses) {
    auto& a = join("a");
    EXPECT_EQ(a.manager->startPosIndex, 0);
    EXPECT_EQ(claimed(a, 0), 1);
    EXPECT_EQ(a.manager->statusText(), "") << "the robots are company from the start";

    auto& b = join("b");
    EXPECT_EQ(b.manager->startPosIndex, 1) << "the second player starts its search at 1";
    ASSERT_TRUE(pump([&] { return copyOf(a, b) && copyOf(b, a); })) << "each sees the other's car";
    EXPECT_EQ(a.manager->statusText(), "") << "with company the status strip goes";

    // Position 2 was taken by someone who has gone again: the third player (n = 3) takes 3.
    a.net->setRoomProperties({{ArenaKeys::spawnCardKey(2), Value(std::int32_t(1))}});
    // Waiting until b sees the claim shows that it has passed through the server before c joins
    // and looks for a free position.
    ASSERT_TRUE(pump([&] { return claimed(b, 2) == 1; }));
    auto& c = join("c");
    EXPECT_EQ(c.manager->startPosIndex, 3);
    // That the room does not close cannot be waited for, so a wrong closing gets 300 ms to show
    // itself.
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(a.net->currentRoom()->isOpen) << "a room with three players stays open";

    auto& d = join("d");
    // Each client holds its own view of the room, so the wait ends only when all four see it
    // closed.
    EXPECT_TRUE(pump([&] {
        for (auto* x : {&a, &b, &c, &d})
            if (x->net->currentRoom()->isOpen) return false;
        return true;
    })) << "the fourth card closes the room for everyone";
    EXPECT_EQ(d.manager->startPosIndex, 0) << "with every position claimed the fresh manager keeps 0";
}

TEST_F(ArenaRoomTest, PlayersJoiningTogetherNeverShareAStartPosition) {
    // A further start position, so that with 0, 1 and 2 claimed there are still two left, 3 and 4,
    // for d and e.
    zd::GameObject::create("ArenaStartPosition_4")->transform().setPosition(zd::vec3(30, 1.5f, 0));
    auto& a = join("a");
    auto& b = join("b");
    auto& c = join("c");
    // b goes for good: two players remain, and position 1 stays claimed.
    b.net->leaveRoom(false);
    // d and e may start only after b's leaving is known; otherwise the player count they find
    // would still include b.
    ASSERT_TRUE(pump([&] { return a.net->currentRoom()->playerCount() == 2; }));
    // Joining together, both start their search where position 3 is the first free one.
    auto& d = start("d");
    // Neither start waits for a car, so both clients connect during the same pump below and
    // compete for the same position.
    auto& e = start("e");
    ASSERT_TRUE(pump([&] { return ownCar(d) && ownCar(e); })) << "not every player got a car";
    // A shared position would shrink the left-hand set: if d and e both took 3 it would be {0, 2,
    // 3}. Position 1 is absent because it was b's.
    EXPECT_EQ(std::set<int>({a.manager->startPosIndex, c.manager->startPosIndex, d.manager->startPosIndex,
                             e.manager->startPosIndex}),
              (std::set<int>{0, 2, 3, 4}));
    // Position 1 still counts as claimed here, although b has gone.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(claimed(a, i), 1) << i;
}

// Everything b knows of a's car has to come from the room, so a's properties are overwritten
// first, b joins afterwards, and each part of the copy is then compared with the values sent.
TEST_F(ArenaRoomTest, ALateJoinerBuildsTheOwnersCarFromTheOwnersDescription) {
    auto& a = join("a");
    // The description a late joiner finds in the room, distinct from this process's own profile.
    const std::int32_t me = a.net->localActorNumber();
    a.net->setPlayerProperties(me, {{ArenaKeys::carPath, Value("Vehicles/X5")},
                                    {"car_color_r", Value(1.0f)},
                                    {"car_color_g", Value(0.0f)},
                                    {"car_color_b", Value(0.0f)},
                                    {"car_color_a", Value(1.0f)},
                                    {ArenaKeys::frontHeight, Value(0.31f)},
                                    {ArenaKeys::backHeight, Value(0.12f)},
                                    {ArenaKeys::suspension, Value(0.9f)},
                                    {ArenaKeys::diskPath, Value("Wheels/Prefabs/Disk_7")},
                                    {ArenaKeys::tyreThickness, Value(1.3f)}});
    // Lets the properties reach the server before b joins, so that b meets them together with the
    // card and not as a later change.
    pumpFor(std::chrono::milliseconds(200));

    auto& b = join("b");
    RemoteVehicle* copy = nullptr;
    // The assignment inside the condition keeps the pointer that ended the wait for the checks
    // below.
    ASSERT_TRUE(pump([&] { return (copy = copyOf(b, a)) != nullptr; }));
    auto* card = b.manager->cardOf(copy->netraView->viewId());
    auto* script = card->getComponent<InstantiationResponsibleScript>();
    EXPECT_EQ(script->carPath, "Vehicles/X5") << "the properties were there before the card";
    zd::GameObject* car = copy->synchronisableObject.get();
    auto* wheels = car->getComponentInChildren<VehicleWheelsCustomizer>(true);
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->carName, Enums::Cars::X5);

    pumpFor(std::chrono::milliseconds(100));
    int disks = 0;
    for (const auto& holder : wheels->wheelParents) {
        ASSERT_TRUE(holder);
        // Only children whose name starts with "Disk" are checked; a holder may have others.
        for (auto* child : holder->transform().children())
            if (child->gameObject().name().starts_with("Disk")) {
                EXPECT_EQ(child->gameObject().name(), "Disk_7");
                EXPECT_FLOAT_EQ(child->localScale().x, 1.3f) << "the owner's wheel thickness";
                ++disks;
            }
    }
    // The count also guards the loop above: a wheel without a disk would pass there unchecked and
    // leave 3 here.
    EXPECT_EQ(disks, 4) << "each wheel wears the owner's disk";

    auto* body = car->getComponentInChildren<VehicleCustomizer>(true);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->bodyColorMaterial);
    EXPECT_EQ(body->bodyColorMaterial->color, zd::vec4(1, 0, 0, 1));
    auto* controller = car->getComponentInChildren<zd::CarController>(true);
    // Without this the loop below would pass on a controller that has no wheels.
    ASSERT_FALSE(controller->wheels().empty());
    for (auto* wheel : controller->wheels()) {
        // The two heights differ, so swapped front and back values would show. The suspension of
        // 0.9 that a sent must not reach the spring of the copy.
        EXPECT_FLOAT_EQ(wheel->suspensionDistance, wheel->isFront() ? 0.31f : 0.12f);
        EXPECT_FLOAT_EQ(wheel->spring, VehicleCustomizer::springFor(0)) << "a copy gets suspension 0";
    }
}

// First all three clients must agree on the robots while a alone drives one; then a leaves and
// exactly one of b and c must go on driving it, with the same health and car.
TEST_F(ArenaRoomTest, OnlyTheMasterCreatesTheRobotAndTheNewMasterAloneTakesItOver) {
    NoRamDamage noDamage;
    auto& a = join("a");
    auto& b = join("b");
    auto& c = join("c");
    // The arena's own robot and a seat robot for the fourth seat.
    const int robots = 1 + ArenaRobots::seatRobotsWanted(3);
    ASSERT_TRUE(pump([&] { return robotCards(a) == robots && robotCards(b) == robots && robotCards(c) == robots; }));
    for (auto* x : {&a, &b, &c}) {
        EXPECT_EQ(robotCards(*x), robots);
        int roomObjects = 0;
        // Room objects have the view ids below kViewsPerActor. One view besides the robots is
        // expected, so with 2 robots the count is 3; a robot created by b or c as well would raise
        // it.
        for (std::int32_t id = 1; id < zd::net::kViewsPerActor; ++id) roomObjects += x->net->findView(id) ? 1 : 0;
        EXPECT_EQ(roomObjects, robots + 1) << "the others asked for a robot too, without effect";
    }
    ASSERT_NE(a.manager->localRobot(), nullptr);
    EXPECT_EQ(b.manager->localRobot(), nullptr);

    a.manager->localRobot()->setHealth(63);
    auto robotHealthSeen = [&](ArenaClient& x) {
        // The robot's card has view id 2 on every client. A client that only watches it has a
        // RemoteVehicle there, so a missing card or component means "not seen yet".
        auto* card = x.manager->cardOf(2);
        auto* remote = card ? card->getComponent<RemoteVehicle>() : nullptr;
        return remote && remote->health() == 63;
    };
    ASSERT_TRUE(pump([&] { return robotHealthSeen(b) && robotHealthSeen(c); })) << "the robot's health streams";

    a.manager->Disconnect();
    ASSERT_TRUE(pump([&] { return b.manager->localRobot() || c.manager->localRobot(); })) << "nobody took the robot";
    // The wait above ends with the first taker, so a second one gets half a second to appear
    // before the check for exactly one.
    pumpFor(std::chrono::milliseconds(500));
    auto* b1 = b.manager->localRobot();
    auto* c1 = c.manager->localRobot();
    EXPECT_TRUE((b1 != nullptr) != (c1 != nullptr)) << "exactly one client drives the robot";
    auto* taker = b1 ? &b : &c;
    auto* other = b1 ? &c : &b;
    EXPECT_TRUE(taker->net->isMasterClient());
    EXPECT_FLOAT_EQ(taker->manager->localRobot()->health(), 63) << "the robot keeps its health";
    EXPECT_TRUE(taker->manager->localRobot()->synchronisableObject) << "the robot's car survives the hand-over";
    EXPECT_TRUE(pump([&] {
        auto* remote = other->manager->cardOf(2) ? other->manager->cardOf(2)->getComponent<RemoteVehicle>() : nullptr;
        return remote && remote->updatesRead() > 0 && remote->health() == 63;
    })) << "the other client follows the robot from its new driver";
}

// Actor number, start position and view id are noted before b leaves and compared after its
// return: the same numbers mean the same place, not a new player who looks alike.
TEST_F(ArenaRoomTest, APlayerBackWithinTheTimeToLiveGetsCarHealthAndKillsBack) {
    NoRamDamage noDamage;
    auto& a = join("a");
    auto& b = join("b");
    const std::int32_t actor = b.net->localActorNumber();
    const int position = b.manager->startPosIndex;
    b.net->setPlayerProperties(actor, {{ArenaKeys::kills, Value(std::int32_t(2))}});
    ownCar(b)->setHealth(40);
    // Once a sees 40, the health has left b's client, so it is known in the room before b
    // disconnects.
    ASSERT_TRUE(pump([&] { return copyOf(a, b) && copyOf(a, b)->health() == 40; }));
    const std::int32_t view = copyOf(a, b)->netraView->viewId();

    b.manager->Disconnect();
    ASSERT_TRUE(pump([&] {
        // A player removed altogether gives null, which keeps the condition false and lets the
        // wait fail.
        const auto* p = a.net->currentRoom()->player(actor);
        return p && p->isInactive;
    })) << "the room keeps the player as inactive";
    pumpFor(std::chrono::milliseconds(300));
    auto* kept = a.manager->cardOf(view);
    auto* parked = kept ? kept->getComponent<RemoteVehicle>() : nullptr;
    ASSERT_TRUE(parked && parked->synchronisableObject) << "the car stays in the room meanwhile";
    EXPECT_EQ(parked->smoother().velocity(), zd::vec3(0)) << "and stands where it was last seen";

    // Here the test itself sends b back into the arena; nothing before this line makes it return.
    b.manager->setArena();
    ASSERT_TRUE(pump([&] { return ownCar(b) != nullptr; })) << "the car came back";
    EXPECT_EQ(b.net->localActorNumber(), actor);
    EXPECT_EQ(b.manager->startPosIndex, position);
    // The result of this wait is ignored on purpose: the check after it reports the actual health
    // if 40 never arrives.
    pump([&] { return ownCar(b)->health() == 40; }, std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(ownCar(b)->health(), 40);
    const auto* me = b.net->localPlayer();
    ASSERT_NE(me, nullptr);
    // The fallback of -1 makes a missing property differ from any real number of kills.
    EXPECT_EQ(ArenaProperties::intOr(me->properties, ArenaKeys::kills, -1), 2);
    ASSERT_TRUE(pump([&] { return !a.net->currentRoom()->player(actor)->isInactive; }));
    // Still two players: b took up its inactive place and was not added as a third.
    EXPECT_EQ(a.net->currentRoom()->playerCount(), 2);
    ASSERT_NE(copyOf(a, b), nullptr);
    EXPECT_EQ(copyOf(a, b)->netraView->viewId(), view) << "the same card, not a second car";
}

TEST_F(ArenaRoomTest, AConnectionLostMidMatchIsTakenBackWithCarHealthAndKills) {
    NoRamDamage noDamage;
    auto& a = join("a");
    // Only b goes through the line, while a is connected to the server directly, so the cut leaves
    // a in the room as a witness.
    CutLine line(server.port());
    auto& b = start("b", line.port());
    ASSERT_TRUE(pump([&] { return ownCar(b) != nullptr; }));
    const std::int32_t actor = b.net->localActorNumber();
    b.net->setPlayerProperties(actor, {{ArenaKeys::kills, Value(std::int32_t(3))}});
    ownCar(b)->setHealth(55);
    ASSERT_TRUE(pump([&] { return copyOf(a, b) && copyOf(a, b)->health() == 55; }));
    const std::int32_t view = copyOf(a, b)->netraView->viewId();

    // No goodbye is sent, so b can learn of the loss only from the silence; the wait allows 6
    // seconds for that.
    line.cut(true);
    ASSERT_TRUE(pump([&] { return !b.net->inRoom(); }, std::chrono::seconds(6))) << "the lost line went unnoticed";
    EXPECT_EQ(b.manager->statusText(), "Connection lost, reconnecting...");
    // From here the manager has to come back by itself: unlike the test above, this one does not
    // call setArena.
    line.cut(false);
    ASSERT_TRUE(pump([&] { return ownCar(b) != nullptr; }, std::chrono::seconds(8))) << "never came back";
    EXPECT_EQ(b.noConnectionPages, 0) << "a place taken back needs no no-connection page";
    EXPECT_EQ(b.net->localActorNumber(), actor);
    pump([&] { return ownCar(b)->health() == 55; }, std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(ownCar(b)->health(), 55);
    EXPECT_EQ(ArenaProperties::intOr(b.net->localPlayer()->properties, ArenaKeys::kills, -1), 3);
    // Looking up the old view id on a's side shows that the card was kept and not replaced by one
    // with a new id.
    ASSERT_TRUE(pump([&] { return a.manager->cardOf(view) != nullptr && copyOf(a, b) != nullptr; }));
    EXPECT_EQ(copyOf(a, b)->netraView->viewId(), view) << "the others keep the same car";
    EXPECT_EQ(a.net->currentRoom()->playerCount(), 2);
}

TEST_F(ArenaRoomTest, WithNoServerTheNoConnectionPageShowsWithinSeconds) {
    // Taken before the client starts, so the measured time covers the whole attempt to connect.
    const auto began = std::chrono::steady_clock::now();
    auto& lonely = start("lonely", 9); // nothing listens on the discard port
    EXPECT_EQ(lonely.manager->phase(), ArenaManager::Phase::Connecting);
    EXPECT_EQ(lonely.manager->statusText(), "Connecting to the arena server...");
    // The wait allows 6 seconds, more than the 5 checked next, so a page that is slightly late
    // fails on its time and not as missing.
    ASSERT_TRUE(pump([&] { return lonely.noConnectionPages > 0; }, std::chrono::seconds(6)));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_EQ(lonely.noConnectionPages, 1);
    EXPECT_EQ(lonely.manager->statusText(), "No connection");
}

} // namespace
} // namespace ZantorGames::test
