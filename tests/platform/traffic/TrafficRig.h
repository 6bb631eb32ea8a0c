// A headless engine with physics, the highway and the package's traffic around a
// stand-in player box that the test moves along the road.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/Highway.h"
#include "platform/traffic/TrafficFlow.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/traffic/TrafficSettings.h"

#include <gtest/gtest.h>

namespace zd::test {

/// Moves its object along the road at a set speed every physics step, as a car would.
struct RoadMover : Component {
    float speed = 0; ///< m/s along +Z
    void fixedUpdate() override {
        vec3 p = transform().position();
        p.z += speed * Time::deltaTime();
        transform().setPosition(p);
    }
};

class TrafficRig : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::install(engine);
    TrafficSettings saved = trafficSettings();
    GameObject* player = nullptr;
    Rigidbody* playerBody = nullptr;
    RoadMover* mover = nullptr;

    ~TrafficRig() override { trafficSettings() = saved; }

    /// The player: a kinematic car-sized box at x, z, with the player handler on it.
    GameObject* makePlayer(float x, float z) {
        player = GameObject::create("Player");
        player->transform().setPosition({x, 0.8f, z});
        player->addComponent<BoxCollider>()->size = {1.9f, 1.4f, 4.5f};
        playerBody = player->addComponent<Rigidbody>();
        playerBody->setMass(1500);
        playerBody->setKinematic(true);
        mover = player->addComponent<RoadMover>();
        player->addComponent<TrafficPlayer>();
        return player;
    }
    Highway* makeHighway() {
        auto* road = GameObject::create("Highway")->addComponent<Highway>();
        road->follow = player;
        return road;
    }
    TrafficFlow* makeTraffic() {
        auto* flow = GameObject::create("Traffic")->addComponent<TrafficFlow>();
        flow->player = player;
        return flow;
    }
    /// Runs `seconds` of game time with the player moving at `speed` m/s, calling `each` every frame.
    template <typename F> void drivePlayer(float speed, float seconds, F&& each) {
        mover->speed = speed;
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            engine.runFrames(1);
            each();
        }
    }
    void drivePlayer(float speed, float seconds) {
        drivePlayer(speed, seconds, [] {});
    }
};

} // namespace zd::test
