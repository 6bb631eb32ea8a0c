// The two session cameras: the arena's start fly-through and the depth slide.
#include "flow/GameManager.h"
#include "garage/showroom/CameraStartAnimation.h"
#include "garage/showroom/camermovement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {
namespace {

// Uses a bare engine without the Game scene, so each camera component is tested alone on an object
// made by the test.
class SessionCameras : public ::testing::Test {
protected:
    SessionCameras() { GameManager::resetInstance(); }
    ~SessionCameras() override {
        GameManager::resetInstance();
        // The delta is static, so a value left here would push the camera of the next test.
        camermovement::deltaTouchPosition = zd::vec3(0);
    }
    zd::Engine engine;
};

TEST_F(SessionCameras, TheFlyThroughIsOnlyForArenaAndOnline) {
    struct Case { Enums::GameType type; bool kept; };
    for (Case c : {Case{Enums::GameType::Local, false}, Case{Enums::GameType::Pursuit, false},
                   Case{Enums::GameType::Traffic, false}, Case{Enums::GameType::Arena, true},
                   Case{Enums::GameType::Online, true}}) {
        // The game type is set before the component is added, because the component decides from
        // it whether to stay.
        GameManager::Instance().gameType = c.type;
        auto* cam = zd::GameObject::create("Camera");
        cam->transform().setPosition({1, 2, 3});
        cam->addComponent<CameraStartAnimation>();
        engine.runFrames(2);
        EXPECT_EQ(cam->getComponent<CameraStartAnimation>() != nullptr, c.kept) << int(c.type);
        // Without the Game scene's world loader the camera stays where it is.
        EXPECT_EQ(cam->transform().position(), zd::vec3(1, 2, 3));
        // The destroyed camera is gone after the following step, so each case starts without the
        // previous one.
        zd::GameObject::destroy(cam);
        engine.step();
    }
}

TEST_F(SessionCameras, TheDepthSlideOvershootsByTheDeltaAndSettlesInsideTheRange) {
    auto* cam = zd::GameObject::create("SlideCamera");
    cam->addComponent<zd::Camera>();
    auto* slide = cam->addComponent<camermovement>();
    slide->rectLimitMinMax = {-2, 2};
    cam->transform().setPosition({0.5f, 1, 1.9f});
    // One frame passes before the delta is set, so the component has started and the next step
    // shows the effect of the delta alone.
    engine.step();
    // Only the z part counts: 3 and 4 must leave x and y alone. Starting from 1.9, a delta of 1
    // can carry z past the limit of 2, but by no more than the delta itself, hence the bound of 3.
    camermovement::deltaTouchPosition = zd::vec3(3, 4, 1);
    engine.step();
    zd::vec3 p = cam->transform().position();
    EXPECT_EQ(p.x, 0.5f);
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_GT(p.z, 2.0f);
    EXPECT_LE(p.z, 3.0f);
    // The delta fades a little each frame, so after 1200 of them nothing pushes the camera outward
    // any more and it rests on the limit, 2.
    engine.runFrames(1200); // the delta decays without a finger
    EXPECT_NEAR(cam->transform().position().z, 2.0f, 1e-3f);
}

} // namespace
} // namespace ZantorGames::test
