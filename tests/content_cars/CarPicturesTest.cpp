// Renders each car on a ground plane through the OpenGL renderer (hidden window)
// and writes the pictures to the build folder for a look; the car must fill the
// middle of the frame and differ from the sky around it.
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/DataFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/QualitySettings.h"

#include <filesystem>

namespace ZantorGames::test {
namespace {

class CarPictures : public DataFixture {
protected:
    // Set up here and not in a constructor because the skip and the fatal assertions return early,
    // and googletest then leaves out the test body. A machine without OpenGL therefore reports a
    // skip, not a failure.
    void SetUp() override {
        auto r = zd::GlRenderer::create({.width = 960, .height = 540, .hidden = true, .vsync = false});
        if (!r) GTEST_SKIP() << "no OpenGL here: " << r.error();
        renderer = engine.addSystem(std::move(*r));
        zd::QualitySettings::setLevel(3);
        // Physics is needed for the cars to come to rest on the ground before their picture is
        // taken.
        zd::PhysicsWorld::install(engine);
        ASSERT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR).ok());
        ASSERT_TRUE(zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR).ok());
        auto* ground = zd::GameObject::create("Ground");
        ground->addComponent<zd::MeshRenderer>(zd::meshes::plane({60, 60}), zd::Material::make({0.45f, 0.45f, 0.43f, 1}));
        auto* box = ground->addComponent<zd::BoxCollider>();
        box->size = {60, 0.2f, 60};
        // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, level with the drawn
        // plane. Change one without the other and the cars would float above the plane or sink
        // into it.
        box->center = {0, -0.1f, 0};
        auto* sun = zd::GameObject::create("Sun");
        sun->transform().setEulerAngles({50, 150, 0});
        auto* light = sun->addComponent<zd::Light>();
        light->type = zd::LightType::Directional;
        light->intensity = 1.2f;
        light->shadows = true;
        auto* cam = zd::GameObject::create("Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<zd::Camera>();
        camera->fieldOfView = 40;
    }
    zd::GlRenderer* renderer = nullptr;
    zd::Camera* camera = nullptr;
};

TEST_F(CarPictures, EachCarStandsOutFromTheBackground) {
    auto dir = std::filesystem::path(ZD_BINARY_DIR) / "car_pictures";
    std::filesystem::create_directories(dir);
    for (int c = 0; c < enumCount<Enums::Cars>(); ++c) {
        const std::string name(nameOf(Enums::Cars(c)));
        // Bright paint shows the shape better than the darker default colours.
        const zd::vec4 paints[5] = {{0.75f, 0.7f, 0.55f, 1}, {0.9f, 0.35f, 0.05f, 1}, {0.85f, 0.85f, 0.88f, 1}, {0.75f, 0.05f, 0.08f, 1}, {0.1f, 0.3f, 0.7f, 1}};
        // Paints are picked by the car's enum value, so the array needs one entry for each car.
        // The colour is stored before the car is instantiated, so it is already in the car's data
        // when the car is built.
        GameData::instance()->getCarData(Enums::Cars(c))->setCarSpecificColor(Enums::Colors::Body, paints[c]);
        
        auto* car = engine.resources().instantiate("Vehicles/" + name, {0, 0.6f, 0}, zd::quat(1, 0, 0, 0));
        engine.runFrames(60); // settle on the springs
        for (auto [view, eye] : {std::pair{"front", zd::vec3(5.2f, 1.8f, 6.0f)}, {"back", zd::vec3(-5.5f, 2.2f, -5.5f)}, {"side", zd::vec3(-8.5f, 1.2f, 0.3f)}}) {
            camera->transform().setPosition(eye);
            camera->transform().lookAt({0, 0.6f, 0});
            // The renderer gets some frames from the new viewpoint before the picture is saved and
            // read back.
            engine.runFrames(20);
            auto file = dir / (name + "_" + view + ".png");
            ASSERT_TRUE(renderer->saveScreenshot(file.string()).ok());
            int w = 0, h = 0;
            auto px = renderer->readPixels(w, h);
            // Pixels come as four values each, row after row, and the fourth is left out. In a
            // frame 960 wide, (480, 280) starts at (280 * 960 + 480) * 4 = 1077120. The cast to
            // size_t makes the index arithmetic unsigned and wide.
            auto at = [&](int x, int y) { return zd::vec3(px[(size_t(y) * w + x) * 4], px[(size_t(y) * w + x) * 4 + 1], px[(size_t(y) * w + x) * 4 + 2]); };
            // Rows count up from the bottom of the picture, so h - 5 is near the top edge, where
            // the sky is. The other sample sits ten rows above the middle.
            zd::vec3 middle = at(w / 2, h / 2 + 10), sky = at(w / 2, h - 5);
            // The distance runs over all three channels together: a difference of 20 in each gives
            // about 34.6 and passes, while 15 in each gives about 26 and fails.
            EXPECT_GT(glm::distance(middle, sky), 30) << name << " " << view;
        }
        zd::GameObject::destroy(car);
        // One frame lets the destroyed car go before the next one is placed on the same spot.
        engine.runFrames(1);
    }
}

// Checks only that the pictures can be saved; how the wheels look is left to the eye. The whole
// choice of disk, tyre, colours and sizes is stored in the car's data before the car is
// instantiated.
TEST_F(CarPictures, CustomWheelsShowOnTheCar) {
    CarData& data = *GameData::instance()->getCarData(Enums::Cars::X5);
    data.setSelectedCarDiskPath("Wheels/Prefabs/Disk_21");
    data.setCarSpecificColor(Enums::Colors::Disk, {0.85f, 0.7f, 0.2f, 1});
    data.setCarSpecificColor(Enums::Colors::Caliper, {0.1f, 0.5f, 0.95f, 1});
    data.setTyreIndex(0);
    data.setSelectedCarTyrePath("Wheels/Prefabs/Tyre_0");
    data.setCarSettingsSliderValue(1.9f, Enums::Sliders::WheelSize);
    data.setWheelThickness(0.4f, true);
    engine.resources().instantiate("Vehicles/X5", {0, 0.7f, 0}, zd::quat(1, 0, 0, 0));
    engine.runFrames(60);
    for (auto [view, eye] : {std::pair{"", zd::vec3(3.4f, 0.9f, 3.6f)}, {"_ahead", zd::vec3(1.2f, 0.6f, 6.0f)}}) {
        camera->transform().setPosition(eye);
        // Aims low at the front right corner of the car, not at its middle, so that the wheel
        // there fills the view.
        camera->transform().lookAt({0.9f, 0.4f, 1.4f});
        engine.runFrames(5);
        auto file = std::filesystem::path(ZD_BINARY_DIR) / "car_pictures" / (std::string("X5_custom_wheels") + view + ".png");
        // The folder is created here too, since this test may run without the one that writes the
        // other pictures.
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(renderer->saveScreenshot(file.string()).ok());
    }
}

TEST_F(CarPictures, IconsAreWrittenForALook) {
    auto dir = std::filesystem::path(ZD_BINARY_DIR) / "car_pictures" / "icons";
    std::filesystem::create_directories(dir);
    for (const std::string& path : engine.resources().assetPaths()) {
        // Only wheel sprites and car icons are written; other assets are passed over before the
        // load as a sprite, which would fail the assertion.
        if (!path.starts_with("Wheels/Sprites/") && !path.starts_with("Vehicles/Icons/")) continue;
        auto sprite = engine.resources().load<zd::Sprite>(path);
        ASSERT_TRUE(sprite && sprite->texture) << path;
        const auto& t = *sprite->texture;
        // Keeps the part after the last slash, so "Wheels/Sprites/Disk3" becomes "Disk3.png".
        // Icons from both folders share one output folder, so their last names must differ.
        auto file = dir / (path.substr(path.rfind('/') + 1) + ".png");
        EXPECT_TRUE(zd::writePng(file.string(), t.width(), t.height(), t.data(), true).ok()) << path;
    }
}

} // namespace
} // namespace ZantorGames::test
