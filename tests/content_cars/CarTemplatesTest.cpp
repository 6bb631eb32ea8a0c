// Every car, disk and tyre template instantiates with the parts the game relies
// on, the parameters really differ, and a broken shape file is reported by field.
#include "content/cars/CarTemplates.h"
#include "content/cars/WheelParts.h"
#include "data/DataAssets.h"
#include "data/DataFixture.h"
#include "data/Wheels.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleScript.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/core/Layers.h"
#include "platform/json/JsonFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDriver.h"
#include "platform/vehicle/DriverInputs.h"
#include "platform/vehicle/WheelCollider.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace ZantorGames::test {
namespace {

// Installs no physics world, so templates can be inspected where they are placed. The driving test
// adds one itself.
class CarTemplates : public DataFixture {
protected:
    CarTemplates() {
        engine.addSystem(std::make_unique<zd::NullRenderer>());
        EXPECT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR).ok());
        EXPECT_TRUE(zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR).ok());
    }
};

TEST_F(CarTemplates, EveryCarHasThePartsTheGameUses) {
    std::set<float> masses;
    for (int c = 0; c < enumCount<Enums::Cars>(); ++c) {
        const std::string name(nameOf(Enums::Cars(c)));
        SCOPED_TRACE(name);
        // Cars stay alive until the test ends, so each is set 5 m further along x than the one
        // before.
        auto* car = engine.resources().instantiate("Vehicles/" + name, {c * 5.0f, 1, 0}, zd::quat(1, 0, 0, 0));
        ASSERT_TRUE(car);
        engine.runFrames(2);
        EXPECT_EQ(car->name(), name);
        EXPECT_EQ(car->layer(), zd::Layers::Vcx);
        // Everything that collides or draws is on the cars' layer.
        car->visit([&](const zd::GameObject& o) {
            if (o.getComponent<zd::Collider>() || o.getComponent<zd::MeshRenderer>()) {
                EXPECT_EQ(o.layer(), zd::Layers::Vcx) << o.name();
            }
            // Returning true keeps the walk going into the rest of the car.
            return true;
        });
        auto* script = car->getComponent<VehicleScript>();
        ASSERT_TRUE(script);
        ASSERT_TRUE(script->bottom && script->walk);
        EXPECT_EQ(script->bottom->name(), "bottom");
        EXPECT_EQ(script->walk->name(), "walk");
        for (const char* zone : {"Front", "Middle", "Back"}) {
            zd::Transform* t = car->transform().find(zone);
            ASSERT_TRUE(t) << zone;
            auto* box = t->gameObject().getComponent<zd::BoxCollider>();
            // The zones must be triggers, which detect contact without pushing anything, so they
            // do not act as part of the car's solid shape.
            ASSERT_TRUE(box && box->isTrigger) << zone;
        }
        auto& controller = *car->getComponent<zd::CarController>();
        ASSERT_EQ(controller.wheels().size(), 4u);
        // Collected across the loop for the check after it: two cars with the same mass would
        // leave fewer than five entries.
        masses.insert(car->getComponent<zd::Rigidbody>()->mass());
        auto& wheels = *car->getComponent<VehicleWheelsCustomizer>();
        EXPECT_EQ(nameOf(wheels.carName), name);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(wheels.wheelParents[i] && wheels.wheelBrakes[i] && wheels.wheelColliders[i]) << i;
            // The object the wheel collider moves is the one directly above the wheel parent.
            // Whatever hangs under the wheel parent therefore follows the wheel, and a level added
            // between the two would break this check.
            EXPECT_EQ(wheels.wheelColliders[i]->wheelModel.get(), &wheels.wheelParents[i]->transform().parent()->gameObject());
            EXPECT_FALSE(wheels.wheelColliders[i]->smokeEffects.empty());
            // 0 and 1 on the right, 2 and 3 on the left.
            EXPECT_EQ(wheels.wheelColliders[i]->side() > 0, i < 2) << i;
        }
        EXPECT_EQ(wheels.wheelCaliper.size(), 4u);
        auto& body = *car->getComponent<VehicleCustomizer>();
        ASSERT_TRUE(body.bodyColorRenderer && body.windowGlassRenderer);
        // Were the two materials one and the same, painting the body would also colour the
        // windows.
        EXPECT_NE(body.bodyColorMaterial, body.windowGlassMaterial);
        EXPECT_TRUE(body.windowGlassMaterial->isTransparent());
        EXPECT_TRUE(engine.resources().load<zd::Sprite>("Vehicles/Icons/" + name));
        // The bottom marker is where the tyres touch the ground.
        float tyreBottom = wheels.wheelColliders[0]->transform().position().y - wheels.wheelColliders[0]->radius;
        // The wheel collider's position is taken as the wheel's centre, so one radius below it is
        // the lowest point of the tyre. The marker may be up to 5 cm off.
        EXPECT_NEAR(script->bottom->transform().position().y, tyreBottom, 0.05f);
    }
    EXPECT_EQ(masses.size(), 5u) << "each car is tuned on its own";
}

TEST_F(CarTemplates, EveryDiskAndTyreIsItsOwnPart) {
    std::set<std::pair<int, int>> looks;
    for (int i = 0; i < Wheels::diskCount; ++i) {
        zd::content::DiskParams p = zd::content::diskParams(i);
        EXPECT_GE(p.spokes, 3);
        EXPECT_LE(p.spokes, 12);
        // Two disks may share a style or a spoke count, but not both, or the set ends up smaller
        // than the number of disks.
        looks.insert({int(p.style), p.spokes});
        // Prefab names have an underscore before the number and sprite names do not: "Disk_3" goes
        // with "Disk3". Tyres follow the same pattern.
        auto* disk = engine.resources().instantiate("Wheels/Prefabs/Disk_" + std::to_string(i), {}, zd::quat(1, 0, 0, 0));
        ASSERT_TRUE(disk && disk->getComponent<zd::MeshRenderer>()) << i;
        EXPECT_EQ(disk->name(), "Disk_" + std::to_string(i));
        auto icon = engine.resources().load<zd::Sprite>("Wheels/Sprites/Disk" + std::to_string(i));
        ASSERT_TRUE(icon && icon->texture) << i;
        EXPECT_GT(icon->texture->getPixel(64, 64).a, 0.9f) << "the hub is drawn";
        EXPECT_LT(icon->texture->getPixel(0, 0).a, 0.1f) << "corners stay clear";
    }
    EXPECT_EQ(looks.size(), size_t(Wheels::diskCount));
    std::set<float> widths;
    for (int i = 0; i < Wheels::tyreCount; ++i) {
        widths.insert(zd::content::tyreParams(i).width);
        auto* tyre = engine.resources().instantiate("Wheels/Prefabs/Tyre_" + std::to_string(i), {}, zd::quat(1, 0, 0, 0));
        ASSERT_TRUE(tyre && tyre->getComponent<zd::MeshRenderer>()) << i;
        // The highest point of the mesh equals the radius only if the tyre is modelled around its
        // own centre, standing upright.
        auto& bounds = tyre->getComponent<zd::MeshRenderer>()->mesh->bounds();
        EXPECT_NEAR(bounds.max.y, zd::content::kTyreRadius, 0.01f) << "every tyre has the radius the car data assumes";
        EXPECT_TRUE(engine.resources().load<zd::Sprite>("Wheels/Sprites/Tyre" + std::to_string(i)));
    }
    EXPECT_EQ(widths.size(), size_t(Wheels::tyreCount));
}

// Runs the cars one after another on a single flat ground. Each is dropped, left to settle, then
// driven at full throttle with no steering input. It is destroyed before the next one starts.
TEST_F(CarTemplates, EveryCarDrivesOffStraightAndUpright) {
    zd::PhysicsWorld::install(engine);
    auto* ground = zd::GameObject::create("Ground");
    // The ground box is 1 high, so a centre at -0.5 puts its top at y = 0.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<zd::BoxCollider>()->size = {4000, 1, 4000};
    for (int c = 0; c < enumCount<Enums::Cars>(); ++c) {
        const std::string name(nameOf(Enums::Cars(c)));
        SCOPED_TRACE(name);
        auto* car = engine.resources().instantiate("Vehicles/" + name, {c * 20.0f, 1.2f, 0}, zd::quat(1, 0, 0, 0));
        // The inputs are shared, so the throttle set for the previous car has to be cleared, or
        // this one would drive off while still dropping.
        zd::DriverInputs::clear();
        zd::PlayerDriver::handTo(car->getComponentInChildren<zd::CarController>());
        for (int i = 0; i < 60; ++i) engine.step(); // down on its wheels
        // Taken after the car has settled, so movement during the drop does not count towards the
        // distance.
        const zd::vec3 start = car->transform().position();
        zd::DriverInputs::desktop().throttle = 1;
        // Four seconds at 60 steps a second; the car must average more than 3 m/s to pass the 12 m
        // mark.
        for (int i = 0; i < 4 * 60; ++i) engine.step();
        zd::vec3 moved = car->transform().position() - start;
        EXPECT_GT(moved.z, 12) << "drives forward";
        EXPECT_LT(std::abs(moved.x), 2) << "runs straight";
        // An upward component of 0.95 allows a lean of about 18 degrees, so a car on its side or
        // roof fails.
        EXPECT_GT(car->transform().up().y, 0.95f) << "stays on its wheels";
        zd::GameObject::destroy(car);
        engine.step();
    }
    // The inputs outlive this test's engine, so full throttle must not be left for a later test.
    zd::DriverInputs::clear();
}

// Uses a bare engine and a small file of its own, in which the width is a string where a number
// belongs. The length before it is valid, so the error has to point at the width.
TEST(CarShapeFile, ProblemNamesTheFileAndField) {
    zd::Engine engine;
    auto dir = std::filesystem::path(ZD_BINARY_DIR) / "broken_car_shapes";
    std::filesystem::create_directories(dir / "Vehicles");
    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written before it is read.
    std::ofstream(dir / "Vehicles" / "CarShapes.json") << R"({"cars": [{"name": "G63", "length": 4, "width": "wide"}]})";
    auto r = zd::content::registerCarTemplates(engine.resources(), dir);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("CarShapes.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("width"), std::string::npos) << r.error();
    EXPECT_FALSE(engine.resources().hasTemplate("Vehicles/G63"));
}

// One way to spoil the shipped shapes: an edit on the parsed JSON and the exact message it must
// cause. The name also becomes part of the test's name and of its output folder, so it must be
// unique and made of letters, digits or underscores.
struct ShapeBreak {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* error; ///< after the file's path
};

// googletest finds this overload by the argument's type and prints the case's name in its output,
// where it would otherwise dump the struct's bytes.
void PrintTo(const ShapeBreak& c, std::ostream* os) { *os << c.name; }

class BrokenCarShape : public ::testing::TestWithParam<ShapeBreak> {};

// Starts from the shipped file and makes a single edit, so the edit alone accounts for the error.
TEST_P(BrokenCarShape, IsRefusedWithItsFieldAndNoCarIsRegistered) {
    auto shipped = zd::readJsonFile(std::filesystem::path(ZD_ASSET_DIR) / "Vehicles" / "CarShapes.json");
    ASSERT_TRUE(shipped) << shipped.error();
    GetParam().change(*shipped);
    // Each case writes to its own folder, so cases running at the same time do not overwrite each
    // other's file.
    const auto dir = std::filesystem::path(ZD_BINARY_DIR) / ("broken_car_shape_" + std::string(GetParam().name));
    std::filesystem::create_directories(dir / "Vehicles");
    const auto file = dir / "Vehicles" / "CarShapes.json";
    std::ofstream(file) << shipped->dump(1);
    zd::Engine engine;
    auto r = zd::content::registerCarTemplates(engine.resources(), dir);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), file.string() + ": " + GetParam().error);
    // The edit may be in any of the five entries, yet G63 must be absent each time: one bad car
    // keeps even the good ones from being registered.
    EXPECT_FALSE(engine.resources().hasTemplate("Vehicles/G63"));
}

// The radius of 1e39 is beyond the largest float, about 3.4e38, and would become infinite if
// narrowed. The message still shows 1e+39, so the number is reported as it was read. The zero mass
// lies below the allowed 300, and the wheelbase is checked against another field of the same car
// instead of a fixed range.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BrokenCarShape,
    ::testing::Values(
        ShapeBreak{"WheelBeyondAFloat", [](nlohmann::json& j) { j["cars"][0]["wheelRadius"] = 1e39; },
                   "field \"cars[0].wheelRadius\": expected 0.2 to 1, got 1e+39"},
        ShapeBreak{"MisspeltExtra", [](nlohmann::json& j) { j["cars"][1]["extras"][1] = "spoyler"; },
                   "field \"cars[1].extras[1]\": unknown part \"spoyler\""},
        ShapeBreak{"ProfileBackToFront",
                   [](nlohmann::json& j) {
                       auto& top = j["cars"][2]["bodyTop"];
                       // After the swap the second point has the higher z, so the order breaks at
                       // index 1, and that is the index the message names.
                       std::swap(top[0], top[1]);
                   },
                   "field \"cars[2].bodyTop[1]\": points run from the front (high z) to the back"},
        ShapeBreak{"WheelbaseLongerThanTheCar", [](nlohmann::json& j) { j["cars"][3]["wheelbase"] = 5.5; },
                   "field \"cars[3].wheelbase\": expected less than the length"},
        ShapeBreak{"WeightlessCar", [](nlohmann::json& j) { j["cars"][4]["mass"] = 0; },
                   "field \"cars[4].mass\": expected 300 to 10000, got 0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ZantorGames::test
