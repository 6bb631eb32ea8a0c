/*
 * Checks that nameOf and parseEnum are inverse for enum members and that values or texts outside
 * an enum are rejected, which matters because the names also form asset paths such as
 * "CarsData/X5".
 */
#include "data/Enums.h"
#include "data/RecordsScript.h"
#include "data/Wheel.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

// Walks the values from EnumNames<E>::first, because not each enum starts at 0: Quality runs from
// 1 to 3. The members must be numbered without gaps.
template <typename E> void expectRoundTrip() {
    for (int i = 0; i < enumCount<E>(); ++i) {
        const E e = static_cast<E>(EnumNames<E>::first + i);
        EXPECT_EQ(parseEnum<E>(nameOf(e)), e) << nameOf(e);
    }
}

TEST(Enums, NamesAreTheSceneResourceAndKeyNames) {
    EXPECT_EQ(nameOf(Enums::MainWorlds::PreLoader), "PreLoader");
    EXPECT_EQ(nameOf(Enums::GameWorlds::RailwayStation), "RailwayStation");
    EXPECT_EQ(nameOf(Enums::Cars::X5), "X5");
    EXPECT_EQ(nameOf(Enums::PursuitType::Hard), "Hard");
    EXPECT_EQ(nameOf(Enums::Quality::Low), "Low");
    EXPECT_EQ(nameOf(Enums::Sliders::Camber), "Camber");
    EXPECT_EQ(static_cast<int>(Enums::Quality::High), 3);
    EXPECT_EQ(static_cast<int>(Enums::Menus::SystemsPage), 7);
}

TEST(Enums, EveryMemberRoundTripsThroughItsName) {
    expectRoundTrip<Enums::MainWorlds>();
    expectRoundTrip<Enums::GameWorlds>();
    expectRoundTrip<Enums::GameType>();
    expectRoundTrip<Enums::Cars>();
    expectRoundTrip<Enums::Sliders>();
    expectRoundTrip<Enums::Quality>();
    expectRoundTrip<Enums::Menus>();
    expectRoundTrip<Enums::GarageCameraState>();
    expectRoundTrip<RecordsScript::RecordType>();
    expectRoundTrip<DiskOrTyre>();
}

TEST(Enums, NonMembersHaveNoName) {
    // Cars ends at 4, so 5 is one past the end; Quality starts at 1, so 0 is just below it.
    EXPECT_EQ(nameOf(static_cast<Enums::Cars>(5)), "");
    EXPECT_EQ(nameOf(static_cast<Enums::Quality>(0)), "");
    EXPECT_FALSE(parseEnum<Enums::Cars>("g63").has_value());
    EXPECT_FALSE(parseEnum<Enums::Cars>("").has_value());
    EXPECT_FALSE(isMember(static_cast<Enums::Colors>(-1)));
}

} // namespace
} // namespace ZantorGames
