// A headless engine with physics, flat ground and helpers to drive a car for a while.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInputs.h"
#include "platform/vehicle/VehicleGameState.h"
#include "platform/vehicle/WheelCollider.h"

#include <gtest/gtest.h>

#include <functional>

namespace zd::test {

/// A game state the test sets field by field.
struct FakeGameState : VehicleGameState {
    bool garage = false, traffic = false, arena = false;
    int control = 0;
    bool isGarageScene() const override { return garage; }
    bool isTrafficRun() const override { return traffic; }
    bool isArenaSession() const override { return arena; }
    int controlType() const override { return control; }
};

class CarFixture : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::install(engine);
    FakeGameState state;

    CarFixture() {
        VehicleGameState::install(&state);
        DriverInputs::clear();
    }
    ~CarFixture() override {
        VehicleGameState::install(nullptr);
        DriverInputs::clear();
    }

    GameObject* ground(float friction = 0.6f, float size = 2000) {
        auto* g = GameObject::create("Ground");
        g->setLayer(14);
        g->transform().setPosition({0, -0.5f, 0});
        auto* box = g->addComponent<BoxCollider>();
        box->size = {size, 1, size};
        box->material.friction = friction;
        return g;
    }
    CarController* car(vec3 pos = {0, 0.6f, 0}, CarSpec spec = {}) {
        return CarBuilder::controllerOf(CarBuilder::build(spec, pos));
    }
    /// Steps fixed frames until `done` holds or `seconds` pass; returns the time taken.
    float driveUntil(const std::function<bool()>& done, float seconds) {
        float t = 0;
        while (t < seconds && !done()) {
            engine.step();
            t += 1.0f / 60;
        }
        return t;
    }
    void settle(float seconds = 1) { driveUntil([] { return false; }, seconds); }
    static void setMoving(CarController* c, float kmh) {
        c->rigidbody()->setVelocity(c->transform().forward() * (kmh / 3.6f));
        for (auto* w : c->wheels()) w->matchGroundSpeed(kmh / 3.6f);
    }
};

} // namespace zd::test
