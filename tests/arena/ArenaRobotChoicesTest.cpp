// The robots' choices on their own: which seat the next seat robot takes, the slot a
// robot card carries, and which car a robot hunts.
#include "arena/ArenaRobotPilot.h"
#include "arena/ArenaSeatRobots.h"
#include "arena/LocalVehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/net/Room.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

using zd::net::Value;

// Checks three decisions on hand-built data, with no server running and no engine stepped. A
// room's property table decides which seats are held and which comes next, a card's creation data
// decides its slot, and a list of prey decides which car a robot goes for. The seat and slot tests
// compare optionals, where nullopt means no seat is free or the slot is refused. The hunting tests
// place bare car bodies in a scene and compare the body that comes back by pointer.
TEST(ArenaSeatRobots, SeatsHeldAndTheNextFreeSeatFollowTheRoomsTable) {
    struct Case {
        const char* name;
        zd::net::PropertyTable props;
        std::vector<int> seated;
        std::optional<int> next;
    };
    // A seat is held when its robot has a name and no gone flag; a destroyed flag bars the seat
    // from being taken again. With robot2 named and gone, seat 2 is free and beats the unused seat
    // 3. With robot1 both gone and destroyed, nobody sits there, yet the next seat is 2.
    const Case cases[] = {
        {"no seat robot yet", {}, {}, 1},
        {"two seated", {{"robot1_name", Value("A")}, {"robot2_name", Value("B")}}, {1, 2}, 3},
        {"one that stepped aside comes back first",
         {{"robot1_name", Value("A")}, {"robot2_name", Value("B")}, {"robot2_gone", Value(true)}}, {1}, 2},
        {"a dead one keeps its seat and is never taken again",
         {{"robot1_name", Value("A")}, {"robot1_destroyed", Value(true)}}, {1}, 2},
        {"every seat robot dead",
         {{"robot1_name", Value("A")}, {"robot1_destroyed", Value(true)}, {"robot2_name", Value("B")},
          {"robot2_destroyed", Value(true)}, {"robot3_name", Value("C")}, {"robot3_destroyed", Value(true)}},
         {1, 2, 3}, std::nullopt},
        {"gone and dead stays dead",
         {{"robot1_name", Value("A")}, {"robot1_gone", Value(true)}, {"robot1_destroyed", Value(true)}}, {}, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        zd::net::Room room;
        room.properties = k.props;
        EXPECT_EQ(ArenaSeatRobots::seated(room), k.seated);
        EXPECT_EQ(ArenaSeatRobots::freeSlot(room), k.next);
    }
}

TEST(ArenaSeatRobots, ARobotCardsSlotComesFromItsCreationDataAndABadOneIsRefused) {
    struct Case {
        zd::net::ValueList data;
        std::optional<int> slot;
    };
    // No creation data means slot 0, the arena's own robot, and values after the first are
    // ignored. 4 and -1 lie just outside the range 0 to 3, and a text value is refused rather than
    // read as 0.
    const Case cases[] = {{{}, 0},
                          {{Value(std::int32_t(2))}, 2},
                          {{Value(std::int32_t(3)), Value("extra")}, 3},
                          {{Value(std::int32_t(4))}, std::nullopt},
                          {{Value(std::int32_t(-1))}, std::nullopt},
                          {{Value("two")}, std::nullopt}};
    for (const auto& k : cases) {
        zd::net::Instantiation what;
        what.path = "ResponsibleBotCard";
        what.data = k.data;
        EXPECT_EQ(ArenaSeatRobots::slotOf(what), k.slot);
    }
}

class ArenaHuntingChoice : public ::testing::Test {
protected:
    zd::Engine engine;
    /// A role with a car at `x` along the ground.
    LocalVehicle* car(float x, bool bot, int slot = 0) {
        // Role and body are two objects: the role sits on the card and points to the body. Only
        // the body is given a position, so distances between cars have to be taken from it.
        auto* body = zd::GameObject::create("car");
        body->transform().setPosition(zd::vec3(x, 0, 0));
        auto* role = zd::GameObject::create("card")->addComponent<LocalVehicle>();
        role->synchronisableObject = body;
        role->isBot = bot;
        role->robotSlot = slot;
        return role;
    }
    // The view id is passed in because these roles have no network view to read it from.
    static ArenaHunting::Prey prey(LocalVehicle* role, std::int32_t view) {
        return {role->synchronisableObject.get(), view, role->isBot};
    }
};

TEST_F(ArenaHuntingChoice, TheArenasRobotGoesForThePublishedPlayerSeatRobotsForTheNearestCar) {
    auto* own = car(0, true, 0);
    auto* seat = car(0, true, 2);
    auto* farPlayer = car(50, false);
    auto* nearPlayer = car(-20, false);
    auto* nearRobot = car(5, true, 1);
    // Measured from the robots at x = 0, the other robot is 5 away, the near player 20 and the far
    // player 50. The published id 1001 therefore has to beat both nearer cars for slot 0, while
    // slot 2 ignores it and takes the car at 5.
    const std::vector<ArenaHunting::Prey> all = {prey(farPlayer, 1001), prey(nearPlayer, 2001), prey(nearRobot, 4)};
    EXPECT_EQ(ArenaHunting::pick(all, *own, 1001), farPlayer->synchronisableObject.get()) << "the published car";
    EXPECT_EQ(ArenaHunting::pick(all, *own, 4), nearPlayer->synchronisableObject.get())
        << "a robot published is no target: the nearest player instead";
    EXPECT_EQ(ArenaHunting::pick(all, *own, 9999), nearPlayer->synchronisableObject.get()) << "a car not here";
    EXPECT_EQ(ArenaHunting::pick(all, *seat, 1001), nearRobot->synchronisableObject.get()) << "seat robots hunt any car";
    // The published id 4 matches the only entry, but for slot 0 a match is not enough: the car
    // must also be a player's.
    EXPECT_EQ(ArenaHunting::pick({prey(nearRobot, 4)}, *own, 4), nullptr) << "the arena's robot leaves robots alone";
    EXPECT_EQ(ArenaHunting::pick({}, *seat, 0), nullptr);
}

TEST_F(ArenaHuntingChoice, ACarWithinReachOfAStartPositionIsStillOnItsPlatform) {
    auto* start = zd::GameObject::create("ArenaStartPosition_0");
    start->transform().setPosition(zd::vec3(10, 1.5f, 10));
    const std::vector<zd::Ref<zd::GameObject>> starts = {start};
    struct Case {
        zd::vec3 at;
        bool onPlatform;
    };
    // The second case is 4 and 3 off the start position, so 5 along the ground and still within
    // reach. The fourth lies 0.1 beyond kPlatformReach and is written in terms of it, so it stays
    // just outside if the reach changes.
    const Case cases[] = {{{10, 0, 10}, true},
                          {{14, 0, 13}, true},
                          {{10, 30, 10}, true}, // height does not count: a car flying off its pad is still on it
                          {{10 + ArenaHunting::kPlatformReach + 0.1f, 0, 10}, false},
                          {{-40, 0, 10}, false}};
    auto* c = zd::GameObject::create("car");
    for (const auto& k : cases) {
        c->transform().setPosition(k.at);
        EXPECT_EQ(ArenaHunting::onStartPlatform(*c, starts), k.onPlatform) << k.at.x << ", " << k.at.z;
    }
    EXPECT_FALSE(ArenaHunting::onStartPlatform(*c, {})) << "an arena without start positions";
}

} // namespace
} // namespace ZantorGames
