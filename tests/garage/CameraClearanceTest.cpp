// A following camera in front of what stands between it and the character: a wall's
// collider, a tree crown that is only drawn, and nothing for loose grass.
#include "garage/CameraClearance.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace ZantorGames {
namespace {

using zd::vec3;

class CameraClearanceTest : public ::testing::Test {
protected:
    // The physics world goes onto the engine before each test body runs, so a collider added there
    // has a world to belong to.
    void SetUp() override { zd::PhysicsWorld::install(engine); }
    // Makes something that is drawn but has no collider: a centred unit box with one instance,
    // scaled to the given size first and then moved into place. Apart from the name, solid changes
    // only castShadows, so that flag is what tells a crown from grass here.
    zd::InstancedMesh* drawn(vec3 at, vec3 size, bool solid) {
        auto* o = zd::GameObject::create(solid ? "Crowns" : "Grass");
        auto* im = o->addComponent<zd::InstancedMesh>();
        im->mesh = zd::meshes::box(vec3(1));
        im->castShadows = solid;
        im->instances.push_back(glm::translate(zd::mat4(1), at) * glm::scale(zd::mat4(1), size));
        im->updateBounds();
        return im;
    }
    zd::Engine engine;
};

TEST_F(CameraClearanceTest, StopsInFrontOfWhatIsInTheWay) {
    const vec3 head(0, 1.6f, 0), eye(0, 3, -6);
    EXPECT_EQ(CameraClearance::pullIn(head, eye), eye) << "nothing in the way";

    auto* wall = zd::GameObject::create("Wall");
    wall->transform().setPosition(vec3(0, 2, -4));
    wall->addComponent<zd::BoxCollider>()->size = vec3(6, 4, 0.4f);
    // A step follows both the creation and the destruction of the wall, so that the next query
    // sees the change.
    engine.step();
    const vec3 inFront = CameraClearance::pullIn(head, eye);
    // The wall is 0.4 deep around z = -4, so its near face is at -3.8. The head is at z = 0, so a
    // larger z means nearer to the character.
    EXPECT_GT(inFront.z, -3.8f) << "behind the wall";
    EXPECT_LT(inFront.z, -2.5f) << "pulled in further than needed";
    zd::GameObject::destroy(wall);
    engine.step();

    drawn(vec3(0, 2.5f, -3), vec3(3, 3, 3), false);
    EXPECT_EQ(CameraClearance::pullIn(head, eye), eye) << "grass and clutter do not push the camera";
    // The crown has the same place and size as the grass, which is still there. It reaches from z
    // = -4.5 to -1.5, so the camera has to end up past -1.5.
    drawn(vec3(0, 2.5f, -3), vec3(3, 3, 3), true);
    const vec3 crown = CameraClearance::pullIn(head, eye);
    EXPECT_GT(crown.z, -1.5f) << "inside the crown";
    EXPECT_GT(glm::length(crown - head), 0.5f) << "on the character's head";
}

TEST_F(CameraClearanceTest, AnOrbitLeavesTheObjectsShape) {
    auto* car = zd::GameObject::create("Car");
    auto* body = zd::GameObject::create("Body", car);
    body->transform().setLocalPosition(vec3(0, 0.9f, 0));
    body->transform().setLocalScale(vec3(2, 1.6f, 4.8f));
    body->addComponent<zd::MeshRenderer>(zd::meshes::box(vec3(1)), nullptr);
    car->transform().setEulerAngles(vec3(0, 90, 0)); // the car's length now lies along x
    // Half of the 4.8 length is 2.4, and the 0.4 margin makes 2.8, so the asked distance of 1 is
    // raised. Across the car it is 1 + 0.4 = 1.4, and the asked 3 stands.
    EXPECT_NEAR(CameraClearance::outside(*car, vec3(1, 0, 0), 1, 0.4f), 2.8f, 1e-3f) << "out past the bumper";
    EXPECT_FLOAT_EQ(CameraClearance::outside(*car, vec3(0, 0, 1), 3, 0.4f), 3) << "the side is far enough";
}

} // namespace
} // namespace ZantorGames
