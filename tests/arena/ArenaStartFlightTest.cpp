// The arena's start fly-through hands the view to the car camera behind the player's
// car, smoothly and before the car's controls unlock.
#include "arena/ArenaStartFlight.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {
namespace {

// GameManager is a single shared instance, so it is reset before and after each test; a
// localVehicle left from another test would start the landing at once.
class ArenaStartFlightTest : public ::testing::Test {
protected:
    ArenaStartFlightTest() {
        GameManager::resetInstance();
        GameManager::Instance().gameType = Enums::GameType::Arena;
    }
    ~ArenaStartFlightTest() override { GameManager::resetInstance(); }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 3 s gives 180 frames and
    // 0.05 s gives 3.
    void run(double seconds) { engine.runFrames(int(seconds * 60 + 0.5)); }
    zd::Engine engine;
};

TEST_F(ArenaStartFlightTest, OnceTheCarIsThereTheFlightLandsOnTheCarCameraAndStepsAside) {
    auto* flight = ArenaStartFlight::create();
    ASSERT_NE(flight->gameObject().getComponent<zd::Camera>(), nullptr);
    ASSERT_TRUE(flight->endPoint && flight->endPoint->compareTag("StartPosition")) << "the chain has its end";
    auto* behindCar = zd::GameObject::create("CarCamera");
    behindCar->transform().setPosition({10, 3, -6});
    behindCar->transform().setRotation(zd::eulerDegrees(10, 90, 0));
    flight->landOn = behindCar;
    flight->transform().setPosition({0, 60, 0});
    run(3);
    EXPECT_TRUE(flight->gameObject().activeSelf()) << "no car yet: the flight goes on";
    EXPECT_FALSE(flight->landing());

    // Setting the local vehicle is what lets the landing begin; the 3 seconds before it showed
    // that the flight does not land without one.
    GameManager::Instance().localVehicle = zd::GameObject::create("Car");
    run(ArenaStartFlight::kLanding / 2);
    ASSERT_TRUE(flight->gameObject().activeSelf());
    const zd::vec3 half = flight->transform().position();
    // The descent runs from height 60 to the car camera's 3, so these bounds only ask that the
    // flight has clearly left one end and not yet reached the other.
    EXPECT_GT(half.y, 3.5f);
    EXPECT_LT(half.y, 59.5f) << "halfway down";
    run(ArenaStartFlight::kLanding / 2 + 0.05);
    EXPECT_FALSE(flight->gameObject().activeSelf()) << "the car camera has the view";
    EXPECT_LT(glm::length(flight->transform().position() - behindCar->transform().position()), 1e-3f);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(flight->transform().rotation(), behindCar->transform().rotation())), 0.9999f);
    EXPECT_LT(ArenaStartFlight::kLanding, 4.0f) << "landed before the controls unlock";
}

} // namespace
} // namespace ZantorGames::test
