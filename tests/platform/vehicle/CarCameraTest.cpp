/*
 * Checks where the chase, hood and top views settle around a car, how a camera finds a target of
 * its own, and what it does when the car jumps or a wall is in the way. The position tests build
 * ground and a car, attach a camera, run some frames and then compare the two transforms. Those
 * frames have to come before the comparison, because the camera eases toward its place instead of
 * being there at once.
 */
#include "CarFixture.h"

#include "platform/core/Layers.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace zd::test {
namespace {

class CameraFollow : public CarFixture {
protected:
    CarCamera* camera(CarController* target) {
        auto* cam = GameObject::create("Main Camera")->addComponent<CarCamera>();
        cam->setTarget(&target->gameObject());
        return cam;
    }
};

TEST_F(CameraFollow, ChaseViewSitsBehindAndAboveLookingAhead) {
    ground();
    auto* c = car();
    auto* cam = camera(c);
    settle(0.5f);
    vec3 carPos = c->transform().position();
    vec3 p = cam->transform().position();
    EXPECT_NEAR(p.z, carPos.z - cam->chaseDistance, 0.3f);
    EXPECT_NEAR(p.y, carPos.y + cam->chaseHeight, 0.3f);
    EXPECT_GT(cam->transform().forward().z, 0.9f);
}

TEST_F(CameraFollow, WithoutATargetFollowsThePlayersCar) {
    ground();
    GameObject::create("VehicleSceneManager")->addComponent<VehicleSceneManager>();
    auto* c = car();
    auto* cam = GameObject::create("Main Camera")->addComponent<CarCamera>();
    settle(0.2f);
    EXPECT_EQ(cam->target(), &c->gameObject());
}

TEST_F(CameraFollow, NextModeCyclesThroughEveryViewAndWraps) {
    ground();
    auto* cam = camera(car());
    std::vector<int> seen;
    // The mode is recorded before each change, so the first entry is the starting view. The one
    // extra pass records the view after the last one, which must be 0 again.
    for (int i = 0; i < CarCamera::kModeCount + 1; ++i) {
        seen.push_back(cam->cameraMode());
        cam->changeCamera();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(CameraFollow, HoodAndTopViewsFollowTheCar) {
    ground();
    auto* c = car();
    auto* cam = camera(c);
    cam->setMode(CarCamera::Mode::Hood);
    settle(0.2f);
    EXPECT_LT(glm::length(cam->transform().position() - c->transform().transformPoint(cam->hoodOffset)), 0.05f);
    cam->setMode(CarCamera::Mode::Top);
    settle(0.2f);
    EXPECT_NEAR(cam->transform().position().y, c->transform().position().y + cam->topHeight, 0.5f);
    EXPECT_LT(cam->transform().forward().y, -0.99f); // straight down
}

TEST_F(CameraFollow, EasesTowardAMovingCarInsteadOfJumping) {
    ground();
    auto* c = car();
    auto* cam = camera(c);
    settle(0.5f);
    vec3 before = cam->transform().position();
    c->rigidbody()->setPose(c->transform().position() + vec3(0, 0, 20), c->transform().rotation());
    // Just one frame: with the car 20 m further on, the camera must have set off, yet covered less
    // than half of that gap.
    engine.step();
    float moved = glm::length(cam->transform().position() - before);
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, 10.0f);
}

TEST_F(CameraFollow, NeverEndsUpInsideAWall) {
    ground();
    auto* c = car();
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 2, -3.5f}); // right behind the car, where the chase camera wants to be
    // The wall is 0.5 m thick around z = -3.5, so its near face lies at z = -3.25, the figure the
    // check below starts from.
    wall->addComponent<BoxCollider>()->size = {20, 6, 0.5f};
    auto* cam = camera(c);
    settle(0.5f);
    float z = cam->transform().position().z;
    EXPECT_GT(z, -3.25f + cam->wallMargin * 0.5f); // stays on the car's side of the wall
    EXPECT_LT(z, c->transform().position().z);
}

} // namespace
} // namespace zd::test
