// The small visual parts of a car model: the spring stretched between the
// absorber halves, and calipers that ride with the wheel centre.
#include "garage/AbsorberPositioning.h"
#include "garage/CustomizerFixture.h"
#include "garage/SuspensionScript.h"

#include "platform/core/Log.h"

namespace ZantorGames::test {
namespace {

// The script is driven by calling follow directly, so no frame has to run. The lower half stays at
// its local origin, which makes the upper half's y the distance between the two.
TEST(SuspensionScript, SpringScaleFollowsTheAbsorberLength) {
    zd::Engine engine;
    auto* assembly = zd::GameObject::create("Suspension");
    auto* script = assembly->addComponent<SuspensionScript>();
    auto* up = zd::GameObject::create("AbsorberUp", assembly);
    auto* down = zd::GameObject::create("AbsorberDown", assembly);
    auto* spring = zd::GameObject::create("Spring", up);
    script->AbsorberUp = up;
    script->AbsorberDown = down;
    script->Spring = spring;
    // The scale is linear between the two end lengths: 0.1 gives 0 and 0.5953054 gives 1. The
    // third length is their midpoint, (0.1 + 0.5953054) / 2 = 0.3476527, and gives 0.5.
    for (auto [distance, scale] : {std::pair{0.5953054f, 1.0f}, {0.1f, 0.0f}, {0.3476527f, 0.5f}}) {
        up->transform().setLocalPosition({0, distance, 0});
        script->follow();
        EXPECT_NEAR(spring->transform().localScale().z, scale, 1e-4f) << distance;
        // The halves face each other.
        EXPECT_NEAR(glm::dot(up->transform().forward(), zd::vec3(0, -1, 0)), 1, 1e-4f);
        EXPECT_NEAR(glm::dot(down->transform().forward(), zd::vec3(0, 1, 0)), 1, 1e-4f);
    }
}

TEST(AbsorberPositioning, CaliperWithoutAWheelReportsAndStops) {
    zd::Engine engine;
    // The capture has to exist before the frame runs, because the component reports its missing
    // wheel during that frame and then disables itself.
    zd::LogCapture log;
    auto* caliper = zd::GameObject::create("CaliperX");
    auto* follow = caliper->addComponent<AbsorberPositioning>();
    engine.runFrames(1);
    EXPECT_TRUE(log.contains("WheelCollider is not selected for this caliper named CaliperX", zd::LogLevel::Error));
    EXPECT_FALSE(follow->enabled());
}

class CaliperOnCar : public CustomizerFixture {};

// The expected chain is wheel collider, then pivot, then caliper. The pivot is compared with the
// wheel model in world space, so the check holds wherever the car has settled after its ten
// frames.
TEST_F(CaliperOnCar, HangsOnAPivotAtTheWheelCentre) {
    zd::GameObject* car = makeCar(Enums::Cars::G63, 10);
    auto calipers = car->getComponentsInChildren<AbsorberPositioning>();
    // Fatal on purpose, since the loop below would pass without checking anything if no caliper
    // were found.
    ASSERT_EQ(calipers.size(), 4u);
    for (AbsorberPositioning* c : calipers) {
        zd::GameObject* pivot = c->newPivot.get();
        ASSERT_TRUE(pivot);
        EXPECT_EQ(pivot->name(), "Pivot_" + c->gameObject().name());
        EXPECT_EQ(c->transform().parent(), &pivot->transform());
        EXPECT_EQ(pivot->transform().parent(), &c->wheelCollider->transform());
        zd::vec3 centre = c->wheelCollider->wheelModel->transform().position();
        EXPECT_LT(glm::distance(pivot->transform().position(), centre), 1e-3f);
    }
}

} // namespace
} // namespace ZantorGames::test
