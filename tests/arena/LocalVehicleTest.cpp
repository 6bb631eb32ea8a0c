// The owner's side of damage: defence takes its share off every hit, and a car dies at
// 0.9 health or less.
#include "arena/LocalVehicle.h"
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZantorGames {
namespace {

TEST(LocalVehicle, DefenceSoftensAHitAndDeathComesAtNineTenths) {
    struct Case {
        float health, damage, defence, after;
        bool dies;
    };
    const Case cases[] = {
        {100, 10, 25, 92.5f, false}, // defence 25 takes a quarter off
        {100, 10, 0, 90, false},
        {10.9f, 10, 0, 0.9f, true},  // exactly 0.9 left is dead
        {10.91f, 10, 0, 0.91f, false},
        {5, 40, 100, 5, false},      // full defence: nothing gets through
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(checked);
        const float after = LocalVehicle::afterDamage(c.health, c.damage, c.defence);
        EXPECT_NEAR(after, c.after, 1e-4f);
        EXPECT_EQ(after <= LocalVehicle::kDeathHealth, c.dies);
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

TEST(LocalVehicle, AHitOfNoSoundSizeLeavesTheHealthAsItWas) {
    LocalVehicle car;
    car.setHealth(40);
    car.receiveDamage(std::nanf(""), 0, {});
    EXPECT_EQ(car.health(), 40) << "a not-a-number hit made the car unkillable";
    car.receiveDamage(10, 0, {});
    EXPECT_LT(car.health(), 40) << "the next sound hit still counts";
}

TEST(LocalVehicle, ThePlayersHealthDisplayFollowsEveryHitDownToZero) {
    auto& shown = GameManager::Instance().health;
    shown = 100;
    LocalVehicle robot;
    robot.isBot = true;
    robot.setHealth(50);
    robot.receiveDamage(20, 0, {});
    EXPECT_EQ(shown, 100) << "a robot's hit moved the player's display";
    LocalVehicle own;
    own.setHealth(30);
    own.receiveDamage(10, 0, {});
    EXPECT_NEAR(shown, own.health(), 1e-4f);
    own.receiveDamage(25, 0, {});
    EXPECT_EQ(own.health(), 0);
    EXPECT_EQ(shown, 0) << "a dead car's display kept its last health";
}

} // namespace
} // namespace ZantorGames
