// Cars seen from further away draw less: the steps between the full car, the middle
// level and the one far mesh, and the police template's parts that stay seen.
#include "content/cars/CarLod.h"
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/DataFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/AIController.h"

namespace ZantorGames::test {
namespace {

using Level = zd::content::CarLod::Level;

class CarLodTest : public DataFixture {
protected:
    // The null renderer lets these tests run without a window or OpenGL. Assets and templates have
    // to be registered before a test instantiates a car. The camera carries the MainCamera tag and
    // is moved by each test through cameraAt.
    CarLodTest() {
        engine.addSystem(std::make_unique<zd::NullRenderer>());
        EXPECT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR).ok());
        EXPECT_TRUE(zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR).ok());
        camera = zd::GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<zd::Camera>();
    }
    static int drawn(zd::GameObject& car) {
        int n = 0;
        // The search takes in inactive children too, and each renderer then adds one only if it is
        // active and enabled. Parts hidden by either switch therefore drop out of the count.
        for (auto* r : car.getComponentsInChildren<zd::MeshRenderer>(true)) n += r->isActiveAndEnabled();
        return n;
    }
    void cameraAt(float distance) {
        camera->transform().setPosition({0, 2, -distance});
        // A level change shows only after a step, so the camera is moved first and the engine
        // stepped before anything is read.
        engine.step();
    }
    zd::GameObject* camera = nullptr;
};

// The level depends on where the car came from as well as on the distance. At 12 m it stays Middle
// after 20 m and returns to Near only by 8 m; at 39 m it stays Far after 60 m and returns to
// Middle by 30 m. Reordering the rows changes the expected levels. The walk also jumps from Near
// straight to Far, at 8 to 60 m.
TEST_F(CarLodTest, DistanceStepsThroughTheLevelsWithABand) {
    auto* car = engine.resources().instantiate("Vehicles/Dodge", {0, 0, 0}, zd::kIdentity);
    ASSERT_NE(car, nullptr);
    auto* lod = car->getComponent<zd::content::CarLod>();
    ASSERT_NE(lod, nullptr);
    // Distance (m) -> level, in order, so each row starts where the one before left the car.
    const std::pair<float, Level> walk[] = {{5, Level::Near},    {20, Level::Middle}, {12, Level::Middle}, {8, Level::Near},
                                            {60, Level::Far},    {39, Level::Far},    {30, Level::Middle}, {120, Level::Far}};
    // Indexed by the level's number, so Near, Middle and Far must be 0, 1 and 2. A later visit to
    // a level overwrites the earlier count.
    int counts[3] = {0, 0, 0};
    for (auto& [distance, level] : walk) {
        cameraAt(distance);
        EXPECT_EQ(lod->level(), level) << distance << " m";
        counts[int(level)] = drawn(*car);
    }
    EXPECT_GT(counts[0], counts[1]) << "the middle level drops the small parts";
    EXPECT_GT(counts[1], counts[2]);
    EXPECT_EQ(counts[2], 1) << "far away a car is one mesh";
}

TEST_F(CarLodTest, PoliceKeepTheirLightBarAtEveryDistance) {
    auto* police = engine.resources().instantiate("Vehicles/Police", {0, 0, 0}, zd::kIdentity);
    ASSERT_NE(police, nullptr);
    EXPECT_EQ(police->tag(), "Police");
    auto* ai = police->getComponent<zd::AIController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_FALSE(ai->enabled()) << "the chase switches the driver on";
    cameraAt(200);
    // Wheels that arrive while the car is already far must be hidden as well, or the count of four
    // below would be exceeded.
    engine.runFrames(90); // its wheels are fitted meanwhile
    ASSERT_TRUE(police->getComponent<zd::content::CarLod>()->isFar());
    int lamps = 0;
    for (auto* r : police->getComponentsInChildren<zd::MeshRenderer>(true))
        if (r->gameObject().name().starts_with("Lamp") && r->isActiveAndEnabled()) ++lamps;
    EXPECT_EQ(lamps, 2);
    EXPECT_EQ(drawn(*police), 4) << "the far body, the bar and its two lamps";
}

} // namespace
} // namespace ZantorGames::test
