// The room's robots against the real server: seat robots filling and leaving seats, the
// kills of robots and players, a new master taking every robot over, the way container's
// published target, and no robot going for a car still on its start platform.
#include "ArenaRoomFixture.h"

#include "arena/ArenaCards.h"
#include "arena/ArenaPlayerScript.h"
#include "arena/ArenaRobotPilot.h"
#include "arena/ArenaRobots.h"
#include "arena/ArenaWayContainers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"

#include <set>

namespace ZantorGames::test {
namespace {

using zd::net::Value;

// Plays real rooms through: the clients join one after another, the first is the master and drives
// the robots, and a test then causes a death, a departure or a move. The helpers look at a robot
// from three sides: its entries in the room's properties, the car a client has built, and the role
// on the client that drives it. These agree only after messages have travelled, so tests pump
// until the awaited state shows, and use pumpFor where they check that nothing more happens. A
// missing number reads as -1 and a missing flag as false.
class ArenaRobotRoomTest : public ArenaRoomFixture {
protected:
    /// The slots of the robots the room lists (not gone), as a client sees them.
    static std::set<int> listed(const ArenaClient& c) {
        // Outside a room the set stays empty, so a wait for a certain set simply goes on.
        std::set<int> out;
        if (const auto* room = c.net->currentRoom())
            for (const auto& r : ArenaRobots::list(*room)) out.insert(r.slot);
        return out;
    }
    /// The slots of the robot cars a client has built.
    static std::set<int> built(const ArenaClient& c) {
        // A card can exist without a car, so movableObject is tested too. A destroyed robot leaves
        // this set once its wreck is cleared, although its properties stay in the room.
        std::set<int> out;
        for (const auto& [id, ref] : c.manager->cards())
            if (auto* card = ref.get())
                if (auto* script = card->getComponent<InstantiationBotResponsibleScript>(); script && script->movableObject)
                    out.insert(script->slot);
        return out;
    }
    /// The role of robot `slot` on the client that drives it.
    static LocalVehicle* robot(const ArenaClient& c, int slot) {
        // LocalVehicle marks the driving client; elsewhere the same card carries a RemoteVehicle
        // and the result is nullptr. It is also nullptr until the car is built, so callers wait
        // for it or assert on it.
        for (const auto& [id, ref] : c.manager->cards())
            if (auto* card = ref.get())
                if (auto* script = card->getComponent<InstantiationBotResponsibleScript>(); script && script->slot == slot)
                    if (auto* local = card->getComponent<LocalVehicle>(); local && local->synchronisableObject) return local;
        return nullptr;
    }
    // -1 keeps a missing key apart from a counter that stands at 0. Comparisons with "before + 1"
    // rely on the counter having been published before the first kill.
    static int roomInt(const ArenaClient& c, const std::string& key) {
        const auto* room = c.net->currentRoom();
        return room ? ArenaProperties::intOr(room->properties, key, -1) : -1;
    }
    static bool roomFlag(const ArenaClient& c, const std::string& key) {
        const auto* room = c.net->currentRoom();
        return room && ArenaProperties::boolOr(room->properties, key, false);
    }
    // Reads the viewer's own picture of the room, so with a viewer other than the actor the value
    // has come through the server.
    static int playerInt(const ArenaClient& viewer, std::int32_t actor, const char* key) {
        const auto* room = viewer.net->currentRoom();
        const auto* p = room ? room->player(actor) : nullptr;
        return p ? ArenaProperties::intOr(p->properties, key, -1) : -1;
    }
    static bool playerFlag(const ArenaClient& viewer, std::int32_t actor, const char* key) {
        const auto* room = viewer.net->currentRoom();
        const auto* p = room ? room->player(actor) : nullptr;
        return p && ArenaProperties::boolOr(p->properties, key, false);
    }
    /// Pins a car where the test puts it.
    static void pin(zd::GameObject& car, zd::vec3 at) {
        // A failed assertion here leaves only this helper, not the test that called it.
        auto* controller = car.getComponentInChildren<zd::CarController>(true);
        ASSERT_NE(controller, nullptr);
        auto* body = controller->rigidbody();
        // As a kinematic body the car no longer answers to gravity or driving forces, so it stays
        // at the pose until it is pinned elsewhere.
        body->setKinematic(true);
        body->setPose(at, zd::kIdentity);
    }
    // Gives a braced list a type, which it needs on the right of == and inside the test macros.
    static std::set<int> slots(std::initializer_list<int> s) { return s; }
};

TEST_F(ArenaRobotRoomTest, SeatRobotsFillTheSeatsNoPlayerHoldsAndStepAsideAsPlayersCome) {
    // For 1..4 humans: the arena's own robot and one seat robot per empty seat, the highest slot leaving first.
    const std::set<int> expected[] = {slots({0, 1, 2, 3}), slots({0, 1, 2}), slots({0, 1}), slots({0})};
    std::vector<ArenaClient*> humans;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(std::to_string(n) + " humans");
        humans.push_back(&join("p" + std::to_string(n)));
        const auto& want = expected[n - 1];
        // Ties the table to the rule in the code: for two humans, 1 + 2 robots match the three
        // slots {0, 1, 2}.
        ASSERT_EQ(int(want.size()), 1 + ArenaRobots::seatRobotsWanted(n));
        // Every client has to agree, not only the master, and on both counts: the properties and
        // the cars arrive separately.
        EXPECT_TRUE(pump([&] {
            for (auto* h : humans)
                if (listed(*h) != want || built(*h) != want) return false;
            return true;
        })) << "the master has " << listed(*humans[0]).size() << " robots listed, " << built(*humans[0]).size() << " built";
        // The gone flags must be the exact complement of the wanted slots: with three humans,
        // slots 2 and 3 are gone and slot 1 is not.
        for (int slot = 1; slot <= ArenaRobots::kMaxSlot; ++slot)
            EXPECT_EQ(roomFlag(*humans[0], ArenaRobots::key(slot, "gone")), !want.contains(slot)) << "slot " << slot;
        for (int slot : want) {
            auto* r = robot(*humans[0], slot);
            ASSERT_NE(r, nullptr) << "the master drives robot " << slot;
            ASSERT_NE(r->playerScript.get(), nullptr);
            EXPECT_EQ(r->playerScript->strikerId(), ArenaRobots::strikerId(slot)) << "robot " << slot << " rams in another's name";
        }
    }
    // By now seats 1 to 3 have all been given up. A destroyed flag on one of them would keep it
    // from being filled again when a player leaves.
    for (int slot = 0; slot <= ArenaRobots::kMaxSlot; ++slot)
        EXPECT_FALSE(roomFlag(*humans[0], ArenaRobots::key(slot, "destroyed"))) << "stepping aside is no death";
}

TEST_F(ArenaRobotRoomTest, APlayerLeavingBringsASeatRobotBackWithItsKillsButADestroyedOneStaysDead) {
    auto& a = join("a");
    auto& b = join("b");
    ASSERT_TRUE(pump([&] { return built(a) == slots({0, 1, 2}); }));
    // With two players in the room slot 3 has stepped aside, so its counter can be set directly.
    // Filling the seat again must leave this 2 alone instead of starting from 0.
    a.net->setRoomProperties({{ArenaRobots::key(3, "kills"), Value(std::int32_t(2))}});
    // Robot 2 dies; it keeps its seat and its row.
    auto* two = robot(a, 2);
    ASSERT_NE(two, nullptr);
    // The damage goes to the role on the master, which holds the robot's health, and 500 destroys
    // it in one blow.
    two->receiveDamage(500, a.net->localActorNumber(), {});
    // Both are awaited because the flag comes with the death, while the wreck stands a while
    // before its car is removed.
    ASSERT_TRUE(pump([&] { return roomFlag(a, ArenaRobots::key(2, "destroyed")) && !built(a).contains(2); }));
    // There is no event to wait for when a replacement must not come, so the room runs on long
    // enough for one to show up.
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(built(a), slots({0, 1})) << "a destroyed seat robot is not replaced";

    // One player left asks for three seat robots. Seats 1 and 2 count as held, the second by a
    // dead robot, so only seat 3 can be filled and the living cars are 0, 1 and 3.
    b.manager->Disconnect();
    ASSERT_TRUE(pump([&] { return built(a) == slots({0, 1, 3}); })) << "no seat robot came for the player who left";
    EXPECT_EQ(roomInt(a, ArenaRobots::key(3, "kills")), 2) << "the robot that stepped aside comes back with its kills";
    EXPECT_TRUE(roomFlag(a, ArenaRobots::key(2, "destroyed")));
}

// One row of the kill table. The test turns "robotN" into slot N by its last character, so a slot
// must be a single digit; the other names are looked up among the joined clients.
struct KillCase {
    const char* name;
    const char* victim;  ///< "c", "b" (players) or "robot0", "robot1"
    const char* striker; ///< "a" (a player) or "robot0", "robot1"
};

TEST_F(ArenaRobotRoomTest, EachKillIsCreditedToItsStrikerAndMarksItsVictim) {
    auto& a = join("a");
    auto& b = join("b");
    auto& c = join("c");
    // Three players leave room for robots 0 and 1. The second condition makes sure that a drives
    // robot 1, since the damage below is dealt on a.
    ASSERT_TRUE(pump([&] { return built(c) == slots({0, 1}) && robot(a, 1) != nullptr; }));
    std::map<std::string, ArenaClient*> players = {{"a", &a}, {"b", &b}, {"c", &c}};
    // The order matters, as the room is not reset between cases: each victim is still alive when
    // struck, and robot1 and robot0 both score before they are destroyed. At the end only a is
    // left standing.
    const KillCase cases[] = {
        {"robot kills player", "c", "robot1"},
        {"player kills player", "b", "a"},
        {"robot kills robot", "robot1", "robot0"},
        {"player kills robot", "robot0", "a"},
    };
    int checked = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string striker = k.striker, victim = k.victim;
        const bool robotStriker = striker.starts_with("robot");
        const int strikerSlot = robotStriker ? striker.back() - '0' : -1;
        // Robots and players share one kind of striker id: a robot's is derived from its slot, a
        // player's is the actor number.
        const std::int32_t strikerId =
            robotStriker ? ArenaRobots::strikerId(strikerSlot) : players[striker]->net->localActorNumber();
        // A robot's kills are kept in the room's properties under its slot, a player's among that
        // player's own properties, so each is read in its own place.
        const std::string robotKills = robotStriker ? ArenaRobots::key(strikerSlot, "kills") : "";
        // Read on b, which is not the master, so the credit must have gone through the server. b
        // still receives it after its own car is destroyed, because it stays in the room.
        const int killsBefore = robotStriker ? roomInt(b, robotKills) : playerInt(b, strikerId, ArenaKeys::kills);

        // Damage must be dealt where the victim is driven: on a for robots, on the player's own
        // client for players.
        LocalVehicle* role = victim.starts_with("robot") ? robot(a, victim.back() - '0') : ownCar(*players[victim]);
        ASSERT_NE(role, nullptr);
        role->receiveDamage(500, strikerId, {});
        const auto killsNow = [&] {
            return robotStriker ? roomInt(b, robotKills) : playerInt(b, strikerId, ArenaKeys::kills);
        };
        EXPECT_TRUE(pump([&] { return killsNow() == killsBefore + 1; })) << "kills " << killsNow() << " after " << killsBefore;
        if (victim.starts_with("robot")) {
            EXPECT_TRUE(pump([&] { return roomFlag(b, ArenaRobots::key(victim.back() - '0', "destroyed")); }));
        } else {
            const std::int32_t dead = players[victim]->net->localActorNumber();
            EXPECT_TRUE(pump([&] { return playerFlag(b, dead, ArenaKeys::destroyed); }));
            EXPECT_EQ(playerInt(b, dead, ArenaKeys::kills), 0) << "the victim earns nothing";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    // a struck b and robot0, which makes 2, and each robot struck once. Robot 0's count is read
    // through ArenaKeys::robotKills here and through key(0, "kills") in the loop, so both must
    // name the same property.
    EXPECT_EQ(playerInt(c, a.net->localActorNumber(), ArenaKeys::kills), 2);
    EXPECT_EQ(roomInt(c, ArenaKeys::robotKills), 1);
    EXPECT_EQ(roomInt(c, ArenaRobots::key(1, "kills")), 1);
    EXPECT_TRUE(pump([&] { return ArenaRobots::allDestroyed(*c.net->currentRoom()); }));
    EXPECT_EQ(a.manager->statusText(), "") << "three players are company";
}

TEST_F(ArenaRobotRoomTest, APlayerAloneWaitsOnlyOnceEveryRobotIsDestroyed) {
    auto& a = join("a");
    ASSERT_TRUE(pump([&] { return built(a) == slots({0, 1, 2, 3}); }));
    EXPECT_EQ(a.manager->statusText(), "") << "the robots are company";
    // Slot 0 falls first, so from then on seat robots alone have to count as company; the status
    // may change only after slot 3.
    for (int slot = 0; slot <= ArenaRobots::kMaxSlot; ++slot) {
        robot(a, slot)->receiveDamage(500, a.net->localActorNumber(), {});
        if (slot < ArenaRobots::kMaxSlot) EXPECT_EQ(a.manager->statusText(), "") << "robots left after " << slot;
    }
    EXPECT_TRUE(pump([&] { return a.manager->statusText() == "Waiting for players (1/4)"; })) << a.manager->statusText();
    // The wrecks stand a while before they are cleared; then none comes back from the dead.
    EXPECT_TRUE(pump([&] { return built(a) == slots({}); })) << "the wrecks were never cleared";
    // One player still leaves three seats empty, so it is only the destroyed flags that keep new
    // robots from being seated during this time.
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(built(a), slots({})) << "no robot comes back from the dead";
    EXPECT_EQ(playerInt(a, a.net->localActorNumber(), ArenaKeys::kills), 4);
}

TEST_F(ArenaRobotRoomTest, ANewMasterTakesEveryLivingRobotOverWithItsHealth) {
    auto& a = join("a");
    auto& b = join("b");
    ASSERT_TRUE(pump([&] { return built(b) == slots({0, 1, 2}) && robot(a, 2) != nullptr; }));
    // Different values per slot, so health handed to the wrong robot shows. Whole numbers this
    // small are exact as floats and can be compared with !=.
    const float healths[] = {71, 52, 33};
    for (int slot = 0; slot < 3; ++slot) robot(a, slot)->setHealth(healths[slot]);
    // b can only carry on from what it has received, so a must not leave before all three values
    // have arrived.
    ASSERT_TRUE(pump([&] {
        for (int slot = 0; slot < 3; ++slot)
            for (const auto& [id, ref] : b.manager->cards())
                if (auto* card = ref.get())
                    if (auto* s = card->getComponent<InstantiationBotResponsibleScript>(); s && s->slot == slot)
                        if (auto* r = card->getComponent<RemoteVehicle>(); !r || r->health() != healths[slot]) return false;
        return true;
    })) << "the robots' health streams to b";

    a.manager->Disconnect();
    // On b these were nullptr while it held mere copies, so non-null means each card has been
    // given a driving role.
    ASSERT_TRUE(pump([&] { return robot(b, 0) && robot(b, 1) && robot(b, 2); })) << "b did not take every robot";
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(robot(b, slot)->health(), healths[slot]) << "robot " << slot;
        EXPECT_EQ(robot(b, slot)->robotSlot, slot);
        EXPECT_EQ(robot(b, slot)->playerScript->strikerId(), ArenaRobots::strikerId(slot));
        EXPECT_TRUE(robot(b, slot)->isBot);
    }
    // Alone now, b seats a robot for the empty seat too, and drives it.
    EXPECT_TRUE(pump([&] { return robot(b, 3) != nullptr; }));
    // The robots it took over score for their own slots.
    ASSERT_NE(ownCar(b), nullptr);
    // b's own car is struck in the name of robot 2 while b is the master, so b has to turn that
    // striker id back into slot 2 and write the kill to the room.
    const int before = roomInt(b, ArenaRobots::key(2, "kills"));
    ownCar(b)->receiveDamage(500, ArenaRobots::strikerId(2), {});
    EXPECT_TRUE(pump([&] { return roomInt(b, ArenaRobots::key(2, "kills")) == before + 1; }));
}

TEST_F(ArenaRobotRoomTest, TheMastersWayContainerPublishesTheNearestPlayerAndTheOthersRemoveADeadRobot) {
    auto& a = join("a");
    auto& b = join("b");
    // View 1 is the way container's card on every client, and view 2 the card of the arena's own
    // robot.
    ASSERT_TRUE(pump([&] { return a.manager->localRobot() && copyOf(a, b) && b.manager->cardOf(1); }));
    auto* container = a.manager->cardOf(1);
    ASSERT_NE(container, nullptr);
    // The master's container searches for the target and publishes it; the other clients'
    // containers only follow what was published.
    EXPECT_NE(container->getComponent<LocalWayContainer>(), nullptr);
    EXPECT_NE(b.manager->cardOf(1)->getComponent<RemoteWayContainer>(), nullptr);

    auto* robotCar = a.manager->localRobot()->synchronisableObject.get();
    const zd::vec3 r(0, 1.5f, 60); // mirrored sums stay exact in float around here
    pin(*robotCar, r);
    // The published target is a car's view id, not its player's actor number.
    const std::int32_t aView = ownCar(a)->netraView->viewId(), bView = ownCar(b)->netraView->viewId();
    struct Case {
        const char* name;
        float aAt, bAt; ///< distances (m) of a's and b's cars from the robot
        std::int32_t want;
    };
    // The cars stand on opposite sides of the robot along x. In the first case a's is at +10 and
    // b's at -5, so b's view is published; at equal distance the master's own car wins.
    const Case cases[] = {{"the remote car nearer", 10, 5, bView}, {"a tie keeps the local car", 7, 7, aView},
                          {"the local car nearer", 4, 9, aView}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        pin(*ownCar(a)->synchronisableObject, r + zd::vec3(k.aAt, 0, 0));
        pin(*ownCar(b)->synchronisableObject, r + zd::vec3(-k.bAt, 0, 0));
        pin(*robotCar, r);
        // Wait until a sees b's car where b put it.
        auto copyAt = [&] { return copyOf(a, b)->synchronisableObject->transform().position(); };
        ASSERT_TRUE(pump([&] { return glm::length(copyAt() - (r + zd::vec3(-k.bAt, 0, 0))) < 0.05f; }));
        // Less than 5 cm off may still be moving, so the copy gets time to settle before its place
        // is used. For the tie, a's car goes to 2r minus that place: with r at x = 0 and a copy at
        // -6.98, a's car stands at 6.98, exactly as far away.
        pumpFor(std::chrono::milliseconds(200));
        // The copy lands within a hair of its place; a true tie mirrors a's car on where it landed.
        if (k.aAt == k.bAt) pin(*ownCar(a)->synchronisableObject, 2.0f * r - copyAt());
        pumpFor(std::chrono::milliseconds(100));
        // The master knows its own choice at once, while b has to wait for it to arrive.
        EXPECT_EQ(roomInt(a, ArenaKeys::targetId), k.want);
        EXPECT_TRUE(pump([&] { return roomInt(b, ArenaKeys::targetId) == k.want; }));
        EXPECT_EQ(b.manager->cardOf(1)->getComponent<RemoteWayContainer>()->ViewID(), k.want);
    }

    // The master leaves: b searches from now on, with itself the only candidate.
    a.manager->Disconnect();
    // The container keeps its card and view 1 through the handover; what changes is its role, from
    // following to searching.
    EXPECT_TRUE(pump([&] {
        auto* mine = b.manager->cardOf(1);
        return mine && mine->getComponent<LocalWayContainer>() && roomInt(b, ArenaKeys::targetId) == bView;
    }));
    // The manager's own pointer has to move on to the new role as well.
    EXPECT_EQ(b.manager->wayContainer.get(), b.manager->cardOf(1)->getComponent<LocalWayContainer>());
}

TEST_F(ArenaRobotRoomTest, ANonMasterRemovesTheRobotAndItsWayContainerOnceTheRobotIsDestroyed) {
    auto& a = join("a");
    auto& b = join("b");
    ASSERT_TRUE(pump([&] { return b.manager->cardOf(2) && b.manager->cardOf(1); }));
    // Only the property is set and no damage is dealt, so the removal must follow from the flag
    // itself.
    a.net->setRoomProperties({{ArenaKeys::robotDestroyed, Value(true)}});
    ASSERT_TRUE(pump([&] { return roomFlag(b, ArenaKeys::robotDestroyed); }));
    // Once the flag is known, a single step has to be enough for the cards to go.
    s.engine.step();
    EXPECT_EQ(b.manager->cardOf(2), nullptr) << "the robot's card stayed";
    EXPECT_EQ(b.manager->cardOf(1), nullptr) << "the way container stayed";
    EXPECT_EQ(a.manager->cardOf(1), nullptr) << "the master's container ends with its robot";
}

TEST_F(ArenaRobotRoomTest, OnlyTheMastersRobotsHaveTheirDriverOn) {
    auto& a = join("a");
    auto& b = join("b");
    ASSERT_TRUE(pump([&] { return built(b) == slots({0, 1, 2}); }));
    // Past the second after which a robot's own driver starts.
    s.runSeconds(1.5);
    int copies = 0;
    for (const auto& [id, ref] : b.manager->cards())
        if (auto* card = ref.get())
            if (auto* remote = card->getComponent<RemoteVehicle>(); remote && remote->isBot) {
                ++copies;
                ASSERT_NE(remote->aiCarController.get(), nullptr);
                EXPECT_FALSE(remote->aiCarController->enabled()) << "a copy of robot " << remote->robotSlot << " drives itself";
            }
    // Guards against a loop that met no copies at all: two players leave robots 0, 1 and 2.
    EXPECT_EQ(copies, 3);
    ASSERT_NE(a.manager->localRobot(), nullptr);
    EXPECT_TRUE(a.manager->localRobot()->aiCarController->enabled()) << "the master's robot does not drive";
}

TEST_F(ArenaRobotRoomTest, ARobotCardWithABadSlotBuildsNoCarAnywhere) {
    auto& a = join("a");
    auto& b = join("b");
    ASSERT_TRUE(pump([&] { return built(b) == slots({0, 1, 2}); }));
    // Slot 9 is out of range, but the view is still created and reaches b. It is each client that
    // refuses to make a card of it, so the test waits for the view on b before it looks for the
    // missing card.
    auto view = a.net->instantiateRoomObject(ArenaTemplates::robotCard, {}, {}, {Value(std::int32_t(9))});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pump([&] { return b.net->findView(view->viewId()) != nullptr; }));
    pumpFor(std::chrono::milliseconds(200));
    for (auto* x : {&a, &b}) {
        EXPECT_EQ(x->manager->cardOf(view->viewId()), nullptr);
        EXPECT_EQ(built(*x), slots({0, 1, 2}));
    }
}

TEST_F(ArenaRobotRoomTest, NoRobotGoesForACarStillOnItsStartPlatform) {
    auto& a = join("a");
    ASSERT_TRUE(pump([&] { return robot(a, 3) != nullptr; }));
    // Gives the robots time to choose, so that finding no target below means something.
    pumpFor(std::chrono::milliseconds(300));
    // Counts the robots driven on a that are aimed at a's own car.
    auto targets = [&] {
        int n = 0;
        for (int slot = 0; slot <= ArenaRobots::kMaxSlot; ++slot)
            if (auto* r = robot(a, slot); r && r->aiCarController && r->aiCarController->target.get() == ownCar(a)->synchronisableObject.get())
                ++n;
        return n;
    };
    EXPECT_EQ(targets(), 0) << "a robot hunts the car on its platform";
    // A car that never drives off is fair game once the grace is over, or the match would stall.
    {
        auto& b = join("b");
        RemoteVehicle* copy = nullptr;
        ASSERT_TRUE(pump([&] {
            auto* card = ownCar(b) && ownCar(b)->netraView ? a.manager->cardOf(ownCar(b)->netraView->viewId()) : nullptr;
            copy = card ? card->getComponent<RemoteVehicle>() : nullptr;
            return copy && copy->synchronisableObject;
        }));
        // Moves the build time back past the grace instead of waiting it out. The change is made
        // on a's copy because a drives the robots and judges cars by what it has, and it touches
        // b's car alone.
        copy->builtAt -= ArenaHunting::kPadGrace + 1;
        // Seat robots also hunt one another, so having some target proves nothing. The target must
        // not be a's car and must have "Remote" in its name, which fits the copy of b's car.
        auto hunted = [&] {
            for (int slot = 0; slot <= ArenaRobots::kMaxSlot; ++slot)
                if (auto* r = robot(a, slot); r && r->aiCarController) {
                    auto* t = r->aiCarController->target.get();
                    if (t && t != ownCar(a)->synchronisableObject.get() && t->name().find("Remote") != std::string::npos)
                        return true;
                }
            return false;
        };
        EXPECT_TRUE(pump(hunted)) << "a car that stays on its pad for ever is never hunted";
        EXPECT_EQ(targets(), 0) << "the grace of a's own car ran out with b's";
        // b goes, so the nearest player to the arena's robot can only be a.
        const auto bView = ownCar(b)->netraView->viewId();
        b.manager->Disconnect();
        ASSERT_TRUE(pump([&] { return a.manager->cardOf(bView) == nullptr; })) << "b's car stayed after b left";
    }
    // The start positions lie along z = 0, so this puts the car 40 away from that row.
    pin(*ownCar(a)->synchronisableObject, zd::vec3(0, 1, -40));
    EXPECT_TRUE(pump([&] { return targets() > 0; })) << "nobody hunts the car once it has left its platform";
    // The arena's own robot hunts the published car, a player's.
    // b's car may still be the robot's target for the frame its removal takes.
    EXPECT_TRUE(pump([&] {
        return roomInt(a, ArenaKeys::targetId) == ownCar(a)->netraView->viewId() &&
               robot(a, 0)->aiCarController->target.get() == ownCar(a)->synchronisableObject.get();
    })) << "the arena's robot does not hunt the published car";
    // Back on a pad it is still hunted: a pad is no hiding place once the car has left it.
    const zd::vec3 pad = a.manager->startPositions.at(0)->transform().position();
    // By position alone the car would count as on its platform again, so it has to be remembered
    // that it once left.
    pin(*ownCar(a)->synchronisableObject, pad + zd::vec3(0, 1, 0));
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_GT(targets(), 0) << "a car that drove back onto a pad is safe from the robots";
}

} // namespace
} // namespace ZantorGames::test
