// Getting out of the car and back in, and the repair jump, in a real free-roam session:
// the driver steps out where there is room, the empty car stays put, the driver gets
// back in only from beside it, and a repaired car lands on its wheels.
#include "GameSessionFixture.h"

#include "garage/VehicleScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"
#include "session/PlayerVehicleScript.h"

namespace ZantorGames::test {
namespace {

class OnFoot : public GameSessionFixture {
protected:
    void SetUp() override {
        GameSessionFixture::SetUp();
        startSession();
        ASSERT_TRUE(car());
        // A test yard high above the world, so nothing of the world's is in the way.
        yard = car()->transform().position() + zd::vec3(0, 60, 0);
        block(yard + zd::vec3(0, -0.5f, 0), {60, 1, 60});
    }
    zd::GameObject* block(zd::vec3 centre, zd::vec3 size, zd::quat rotation = zd::kIdentity) {
        auto* o = zd::GameObject::create("TestBlock");
        o->setLayer(14);
        o->transform().setPositionAndRotation(centre, rotation);
        o->addComponent<zd::BoxCollider>()->size = size;
        return o;
    }
    /// Puts the car at `at` facing +Z (or as given), standing, and lets it settle.
    void park(zd::vec3 at, zd::quat rotation = zd::kIdentity) {
        auto* body = car()->rigidbody();
        body->setPose(at + rotation * zd::vec3(0, 0.9f, 0), rotation);
        body->setVelocity(zd::vec3(0));
        body->setAngularVelocity(zd::vec3(0));
        for (auto* w : car()->wheels()) w->resetSpin();
        runSeconds(1.5f);
    }
    PlayerVehicleScript* vehicle() { return GameScript::instance()->playerVehicle(); }
    zd::GameObject* driver() { return GameScript::instance()->dynamicCharacter(); }
    /// The driver's position in the car's own space (x < 0: the driver's side).
    zd::vec3 driverInCar() { return car()->transform().inverseTransformPoint(driver()->transform().position()); }

    zd::vec3 yard{0};
};

TEST_F(OnFoot, DriverStepsOutWhereThereIsRoom) {
    struct Case {
        const char* name;
        float wallLeft, wallRight; ///< distance of a wall's middle from the car's centre line; 0 none
        int side;                  ///< -1 driver's side, +1 the other, 0 above
    };
    const Case cases[] = {
        {"open", 0, 0, -1},
        {"wall beside the driver's door", 1.35f, 0, 1},
        {"wall where the driver would stand", 1.8f, 0, 1},
        {"walls on both sides", 1.35f, 1.35f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        park(yard);
        std::vector<zd::GameObject*> walls;
        if (k.wallLeft > 0) walls.push_back(block(yard + zd::vec3(-k.wallLeft, 1.5f, 0), {0.4f, 3, 8}));
        if (k.wallRight > 0) walls.push_back(block(yard + zd::vec3(k.wallRight, 1.5f, 0), {0.4f, 3, 8}));
        runSeconds(0.1f);
        ASSERT_TRUE(vehicle()->walkOrDrive());
        ASSERT_TRUE(driver() && driver()->activeInHierarchy());
        const zd::vec3 p = driverInCar();
        if (k.side == 0) {
            EXPECT_GT(p.y, 1.5f) << "out through the roof";
        } else {
            EXPECT_EQ(p.x < 0 ? -1 : 1, k.side) << "stepped out at x " << p.x;
            EXPECT_GT(std::abs(p.x), 1.0f);
            EXPECT_LT(std::abs(p.x), 2.2f);
        }
        ASSERT_TRUE(vehicle()->walkOrDrive());
        for (auto* w : walls) zd::GameObject::destroy(w);
    }
}

TEST_F(OnFoot, EmptyCarHoldsStillOnASlope) {
    // A 15 degree ramp rising along +Z; the car stands on it facing uphill.
    const zd::quat tilt = glm::angleAxis(glm::radians(-15.0f), zd::axis::right);
    ASSERT_GT((tilt * zd::axis::forward).y, 0);
    block(yard + zd::vec3(0, 0, 0) - tilt * zd::vec3(0, 0.5f, 0), {20, 1, 40}, tilt);
    park(yard + zd::vec3(0, 0.1f, 0), tilt);
    ASSERT_TRUE(vehicle()->walkOrDrive());
    const zd::vec3 before = car()->transform().position();
    runSeconds(5);
    EXPECT_LT(glm::distance(car()->transform().position(), before), 0.3f);
    EXPECT_LT(car()->speed, 0.5f);
}

TEST_F(OnFoot, CarLeftAtSpeedComesToAStop) {
    park(yard + zd::vec3(0, 0, -25));
    car()->rigidbody()->setVelocity(zd::vec3(0, 0, 40 / 3.6f));
    for (auto* w : car()->wheels()) w->matchGroundSpeed(40 / 3.6f);
    runSeconds(0.1f);
    ASSERT_TRUE(vehicle()->walkOrDrive());
    const zd::vec3 left = car()->transform().position();
    runSeconds(6);
    // The handbrake locks the rear wheels: the car slides to a stop within a few lengths.
    EXPECT_LT(car()->speed, 0.5f);
    EXPECT_LT(glm::distance(car()->transform().position(), left), 35.0f);
}

TEST_F(OnFoot, GettingBackInNeedsTheDriverBesideTheCar) {
    park(yard);
    ASSERT_TRUE(vehicle()->walkOrDrive());
    const zd::vec3 carAt = car()->transform().position();
    driver()->transform().setPosition(carAt + zd::vec3(-12, 0, 0));
    EXPECT_FALSE(vehicle()->walkOrDrive());
    EXPECT_TRUE(vehicle()->walking());
    EXPECT_TRUE(GameManager::Instance().characterOutOfCar);
    driver()->transform().setPosition(carAt + zd::vec3(-2.5f, 0, 0));
    EXPECT_TRUE(vehicle()->walkOrDrive());
    EXPECT_FALSE(vehicle()->walking());
    EXPECT_TRUE(car()->canControl);
}

TEST_F(OnFoot, RepairSetsTheCarOnItsWheels) {
    // A repair point in the yard, nearer than any of the world's.
    auto* point = zd::GameObject::create("RepairPoint_Yard");
    point->setTag("RepairPoint");
    point->transform().setPosition(yard + zd::vec3(15, 0, 10));
    // On its side, heading 30 degrees off north.
    const zd::quat heading = glm::angleAxis(glm::radians(30.0f), zd::axis::up);
    park(yard, heading);
    car()->rigidbody()->setPose(yard + zd::vec3(0, 1.2f, 0), heading * glm::angleAxis(glm::radians(80.0f), zd::axis::forward));
    runSeconds(0.1f);
    ASSERT_LT(car()->transform().up().y, 0.5f);
    vehicle()->goToNearChechkpoint();
    runSeconds(3);
    EXPECT_GT(car()->transform().up().y, 0.97f);
    const zd::vec3 fwd = car()->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(fwd.x, fwd.z)), 30, 5) << "the heading is kept";
    EXPECT_LT(glm::distance(point->transform().position(), car()->transform().position()), 2.0f);
    for (auto* w : car()->wheels()) EXPECT_TRUE(w->isGrounded());
}

} // namespace
} // namespace ZantorGames::test
