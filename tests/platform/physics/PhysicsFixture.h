// A headless engine with a physics world and helpers to build simple scenes.
#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace zd::test {

class PhysicsFixture : public ::testing::Test {
protected:
    Engine engine;
    // Must be declared after the engine: members are initialised in declaration order, and this
    // one needs a finished engine.
    PhysicsWorld& world = PhysicsWorld::install(engine);

    // The height given is that of the top surface; the slab is 1 m thick and has no Rigidbody, so
    // it stays put.
    GameObject* ground(float y = 0, float size = 200) {
        auto* g = GameObject::create("Ground");
        g->transform().setPosition({0, y - 0.5f, 0});
        g->addComponent<BoxCollider>()->size = {size, 1, size};
        return g;
    }
    GameObject* box(vec3 pos, float mass = 1, vec3 size = vec3(1)) {
        auto* o = GameObject::create("Box");
        o->transform().setPosition(pos);
        o->addComponent<BoxCollider>()->size = size;
        o->addComponent<Rigidbody>()->setMass(mass);
        return o;
    }
    // Rounds to whole frames at 60 per second: 0.5 s runs 30.
    void simulate(float seconds) { engine.runFrames(int(seconds * 60 + 0.5f)); }
};

} // namespace zd::test
