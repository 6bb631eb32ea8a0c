// A headless engine with physics, flat ground and helpers to drive a car for a while.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDriver.h"
#include "platform/vehicle/DriverInputs.h"
#include "platform/vehicle/VehicleGameState.h"
#include "platform/vehicle/WheelCollider.h"

#include <gtest/gtest.h>

#include <functional>

namespace zd::test {

/// A game state the test sets field by field.
struct FakeGameState : VehicleGameState {
    bool garage = false, traffic = false, arena = false;
    SteeringScheme control = SteeringScheme::Buttons;
    bool carsAreShowPieces() const override { return garage; }
    InputRules inputRules() const override { return traffic ? InputRules::TrafficRun : InputRules::Normal; }
    bool gameRegistersPlayerCar() const override { return arena; }
    SteeringScheme steeringScheme() const override { return control; }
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
        PlayerDriver::handTo(nullptr);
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
    /// A car on the ground; the first one built gets the player's input.
    CarController* car(vec3 pos = {0, 0.6f, 0}, CarBuildSheet sheet = {}) {
        CarController* c = CarBuilder::controllerOf(CarBuilder::build(sheet, pos));
        if (!PlayerDriver::car()) PlayerDriver::handTo(c);
        return c;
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
