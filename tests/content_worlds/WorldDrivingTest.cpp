// A plain car on the worlds: it drives away from every start marker, and on ice the
// same throttle gets it far less far than on the snow road.
#include "WorldFixture.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames::testing {
namespace {

using zd::vec3;

/// A car dropped on (at, facing) with the throttle held for `seconds`; returns how far it got.
float driveFrom(zd::Engine& engine, vec3 at, zd::quat facing, float seconds, zd::GameObject** carOut = nullptr) {
    zd::GameObject* car = zd::CarBuilder::build({}, at + vec3(0, 0.6f, 0), facing);
    auto* controller = zd::CarBuilder::controllerOf(car);
    controller->externalController = true;
    engine.runFrames(30); // settle on the springs
    const vec3 from = car->transform().position();
    controller->gasInput = 1;
    engine.runFrames(int(seconds * 60));
    if (carOut) *carOut = car;
    const vec3 d = car->transform().position() - from;
    return glm::length(zd::vec2(d.x, d.z));
}

class DriveAway : public WorldFixture, public ::testing::TestWithParam<const char*> {};

TEST_P(DriveAway, CarLeavesTheStartMarkerUpright) {
    load(GetParam());
    zd::GameObject* start = zd::GameObject::findWithTag("StartPosition");
    ASSERT_NE(start, nullptr);
    zd::GameObject* car = nullptr;
    const float distance = driveFrom(engine, start->transform().position(), start->transform().rotation(), 3, &car);
    EXPECT_GT(distance, 6.0f) << "the car is stuck or spinning its wheels";
    EXPECT_GT(car->transform().up().y, 0.8f) << "the car tipped over";
    EXPECT_GT(car->transform().position().y, start->transform().position().y - 10) << "fell through the ground";
}

INSTANTIATE_TEST_SUITE_P(Worlds, DriveAway,
                         ::testing::Values("Desert", "Ruins", "WinterLand", "Military", "RailwayStation", "Mountains"),
                         [](const auto& info) { return std::string(info.param); });

TEST(IceGrip, SameThrottleGetsFarLessFarOnIce) {
    float onRoad = 0, onIce = 0;
    {
        WorldFixture f;
        f.load("WinterLand");
        zd::GameObject* start = zd::GameObject::findWithTag("StartPosition");
        onRoad = driveFrom(f.engine, start->transform().position(), start->transform().rotation(), 2);
    }
    {
        WorldFixture f;
        f.load("WinterLand");
        zd::Transform* patch = zd::GameObject::find("Ice")->transform().getChild(0);
        // Along the patch's long side, from its centre: the whole run stays on the ice.
        const zd::quat along = patch->rotation() * zd::eulerDegrees(vec3(0, 90, 0));
        onIce = driveFrom(f.engine, patch->position(), along, 2);
    }
    EXPECT_GT(onRoad, 3.0f);
    EXPECT_LT(onIce, onRoad * 0.5f) << "road " << onRoad << " m, ice " << onIce << " m";
}

} // namespace
} // namespace ZantorGames::testing
