// The robot roster read back from a room's properties.
#include "arena/ArenaRobots.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

using zd::net::Value;

// Builds rooms that hold nothing but a property table, so the roster can be read without a client
// or a server. The tests for list and allDestroyed go through this helper, while keys, striker ids
// and the number of seat robots follow from their argument alone.
zd::net::Room roomWith(zd::net::PropertyTable props) {
    zd::net::Room room;
    room.properties = std::move(props);
    return room;
}

TEST(ArenaRobots, SlotZeroKeepsTheRoomsOwnKeysAndSeatsAreNumbered) {
    EXPECT_EQ(ArenaRobots::key(0, "destroyed"), "robot_destroyed");
    EXPECT_EQ(ArenaRobots::key(0, "icon_path"), "robot_icon_path");
    EXPECT_EQ(ArenaRobots::key(2, "kills"), "robot2_kills");
    // Striker ids must turn back into the slot they came from, or a kill would be credited to the
    // wrong robot.
    for (int slot = 0; slot <= ArenaRobots::kMaxSlot; ++slot)
        EXPECT_EQ(ArenaRobots::slotOfStriker(ArenaRobots::strikerId(slot)), slot);
    EXPECT_FALSE(ArenaRobots::slotOfStriker(3 * 1000 + 1).has_value()) << "a player's actor is no robot";
    // With kMaxSlot at 3 this is -4, which belongs to no robot.
    EXPECT_FALSE(ArenaRobots::slotOfStriker(-ArenaRobots::kMaxSlot - 1).has_value());
}

TEST(ArenaRobots, ListsPublishedRobotsAndLeavesOutOnesThatSteppedAside) {
    const auto room = roomWith({{"robot_name", Value("Rex")}, {"robot_kills", Value(std::int32_t(2))},
                                {"robot1_name", Value("Ada")}, {"robot1_destroyed", Value(true)},
                                {"robot2_name", Value("Bo")}, {"robot2_gone", Value(true)}});
    // Robot 2 has a name but is gone, so two rows remain. Robot 1 is destroyed and still listed,
    // in slot order after robot 0.
    const auto robots = ArenaRobots::list(room);
    ASSERT_EQ(robots.size(), 2u);
    EXPECT_EQ(robots[0].slot, 0);
    EXPECT_EQ(robots[0].name, "Rex");
    EXPECT_EQ(robots[0].kills, 2);
    EXPECT_FALSE(robots[0].destroyed);
    EXPECT_EQ(robots[1].slot, 1);
    EXPECT_TRUE(robots[1].destroyed);
}

TEST(ArenaRobots, AllDestroyedNeedsEverySeatRobotDownOrGone) {
    struct Case {
        zd::net::PropertyTable props;
        bool expected;
    };
    // A seat counts only if its robot has a name. In the third case robot1 is named without a
    // destroyed or gone flag, so it is alive and the answer is false although robot 0 is down.
    const std::vector<Case> cases = {
        {{}, true},  // no robot flag at all counts as destroyed
        {{{"robot_destroyed", Value(false)}}, false},
        {{{"robot_destroyed", Value(true)}, {"robot1_name", Value("A")}}, false},
        {{{"robot_destroyed", Value(true)}, {"robot1_name", Value("A")}, {"robot1_destroyed", Value(true)}}, true},
        {{{"robot_destroyed", Value(true)}, {"robot3_name", Value("C")}, {"robot3_gone", Value(true)}}, true},
    };
    ASSERT_EQ(cases.size(), 5u);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ArenaRobots::allDestroyed(roomWith(cases[i].props)), cases[i].expected) << "case " << i;
}

TEST(ArenaRobots, SeatRobotsFillWhatHumansLeaveEmpty) {
    // Four places less the humans, held between 0 and 3: no humans would give 4 but gets 3, and
    // five would give -1 but gets 0.
    const int expected[] = {3, 3, 2, 1, 0, 0};
    for (int humans = 0; humans <= 5; ++humans) EXPECT_EQ(ArenaRobots::seatRobotsWanted(humans), expected[humans]) << humans;
}

} // namespace
} // namespace ZantorGames
