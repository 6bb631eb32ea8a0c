// The body customiser on real car templates: suspension stiffness from the slider,
// stored heights and colours applied on every showing, received values for remote cars.
#include "garage/CustomizerFixture.h"

#include "platform/render/MeshRenderer.h"

namespace ZantorGames::test {
namespace {

using Sliders = Enums::Sliders;
using Colors = Enums::Colors;

class VehicleCustomizerTest : public CustomizerFixture {};

struct SuspensionCase {
    float slider, spring, damper;
};

// Takes slider positions with the spring and damper expected from them, so each row of the table
// runs as a test of its own.
class SuspensionSlider : public CustomizerFixture, public ::testing::WithParamInterface<SuspensionCase> {};

TEST_P(SuspensionSlider, SetsSpringAndDamperOnBothAxlesAndStoresTheValue) {
    auto [slider, spring, damper] = GetParam();
    zd::GameObject* car = makeCar();
    body(car).changeSuspension(slider);
    // Fatal, because with no wheels the loop below would check nothing and still pass.
    ASSERT_EQ(controller(car).wheels().size(), 4u);
    for (zd::WheelCollider* w : controller(car).wheels()) {
        EXPECT_FLOAT_EQ(w->spring, spring) << w->gameObject().name();
        EXPECT_FLOAT_EQ(w->damper, damper) << w->gameObject().name();
    }
    EXPECT_FLOAT_EQ(carData().getCarSettingsSliderValue(Sliders::Suspension), slider);
}

// The spring runs linearly from 10000 to 100000 and the damper is a tenth of it. At 0.5 that is
// 10000 + 0.5 * 90000 = 55000, with a damper of 5500.
INSTANTIATE_TEST_SUITE_P(Table, SuspensionSlider,
                         ::testing::Values(SuspensionCase{0, 10000, 1000}, SuspensionCase{0.5f, 55000, 5500}, SuspensionCase{1, 100000, 10000}));

// With nothing stored the wheels get the same spring and damper as with the slider at 1, and no
// suspension travel at all.
TEST_F(VehicleCustomizerTest, NeverCustomisedCarIsStiffestAndLowest) {
    zd::GameObject* car = makeCar(Enums::Cars::Dodge);
    for (zd::WheelCollider* w : controller(car).wheels()) {
        EXPECT_FLOAT_EQ(w->spring, 100000);
        EXPECT_FLOAT_EQ(w->damper, 10000);
        EXPECT_FLOAT_EQ(w->suspensionDistance, 0);
    }
}

TEST_F(VehicleCustomizerTest, StoredHeightsAndColoursApplyWhenTheCarIsShown) {
    CarData& data = carData(Enums::Cars::X5);
    // The setters take a slider position and return the height it stands for. That returned height
    // is what the wheels are compared with, so the test does not repeat the conversion.
    float front = data.setFrontBodyHeight(1);
    float back = data.setBackBodyHeight(0.5f);
    data.setCarSettingsSliderValue(0.5f, Sliders::Suspension);
    const zd::vec4 paint{0.1f, 0.4f, 0.9f, 1}, glass{0.2f, 0.2f, 0.2f, 0.4f}, disk{0.9f, 0.8f, 0.1f, 1}, caliper{0.1f, 0.9f, 0.2f, 1};
    data.setCarSpecificColor(Colors::Body, paint);
    data.setCarSpecificColor(Colors::Glass, glass);
    data.setCarSpecificColor(Colors::Disk, disk);
    data.setCarSpecificColor(Colors::Caliper, caliper);

    // Everything is stored before this point, so the look checked below can only have come from
    // the car's own start-up.
    zd::GameObject* car = makeCar(Enums::Cars::X5);
    for (zd::WheelCollider* w : controller(car).wheels()) {
        EXPECT_FLOAT_EQ(w->suspensionDistance, w->isFront() ? front : back);
        EXPECT_FLOAT_EQ(w->spring, 55000);
    }
    EXPECT_EQ(body(car).bodyColorRenderer->material->color, paint);
    EXPECT_EQ(body(car).windowGlassRenderer->material->color, glass);
    // The count is checked first so that the colour loop cannot pass on an empty list.
    ASSERT_EQ(wheels(car).currentDisks.size(), 4u);
    for (auto& r : wheels(car).currentDisks) EXPECT_EQ(r->material->color, disk);
    for (auto& r : wheels(car).wheelCaliper) EXPECT_EQ(r->material->color, caliper);
    // No smoke colour was stored; it follows the disk colour.
    EXPECT_EQ(controller(car).tyreSmokeColor(0), disk);

    // Shown again after a change made elsewhere: the stored look comes back.
    body(car).setColorByType(Colors::Body, {1, 0, 0, 1});
    // The red above was set on the car only and not stored. Hiding and showing the car makes the
    // customiser apply the stored values again, and the frames give it time to do so.
    car->setActive(false);
    car->setActive(true);
    engine.runFrames(2);
    EXPECT_EQ(body(car).bodyColorRenderer->material->color, paint);
}

// Both cars come from the same template, so each must hold its own copy of the body material. With
// a shared one, painting the first car would repaint the second.
TEST_F(VehicleCustomizerTest, PaintingOneCarLeavesAnotherOfTheSameModelAlone) {
    zd::GameObject* a = makeCar(Enums::Cars::Tesla);
    zd::GameObject* b = makeCar(Enums::Cars::Tesla);
    body(a).setColorByType(Colors::Body, {0, 1, 0, 1});
    EXPECT_NE(body(b).bodyColorRenderer->material->color, zd::vec4(0, 1, 0, 1));
    EXPECT_NE(body(a).bodyColorMaterial, body(b).bodyColorMaterial);
}

// One call reaches two places: the disk materials on every wheel and the smoke of the car
// controller.
TEST_F(VehicleCustomizerTest, DiskColourAlsoColoursTheTyreSmoke) {
    zd::GameObject* car = makeCar();
    body(car).setColorByType(Colors::Disk, {0.3f, 0.6f, 0.9f, 1});
    engine.runFrames(1);
    EXPECT_EQ(controller(car).tyreSmokeColor(0), zd::vec4(0.3f, 0.6f, 0.9f, 1));
    for (auto& r : wheels(car).currentDisks) EXPECT_EQ(r->material->color, zd::vec4(0.3f, 0.6f, 0.9f, 1));
}

TEST_F(VehicleCustomizerTest, RemoteCarKeepsReceivedValuesOverTheDelayedInitialise) {
    // White is stored so that a start-up which wrongly applied the local settings would show up as
    // a wrong body colour.
    carData(Enums::Cars::Gle).setCarSpecificColor(Colors::Body, {1, 1, 1, 1});
    // Instantiated directly because makeCar would run frames first. The received values have to
    // arrive before the car's delayed initialise, which then runs in the three frames below and
    // must leave them as they are.
    auto* car = engine.resources().instantiate("Vehicles/Gle", {0, 1, 0}, zd::quat(1, 0, 0, 0));
    VehicleCustomizer::VehicleBodyParams p;
    p.bodyColor = {0.7f, 0.1f, 0.6f, 1};
    p.frontHeight = 0.2f;
    p.backHeight = 0.25f;
    p.suspension = 0;
    body(car).setupVehicleForOnline(p);
    engine.runFrames(3);
    EXPECT_TRUE(body(car).isRemote);
    EXPECT_EQ(body(car).bodyColorRenderer->material->color, p.bodyColor);
    for (zd::WheelCollider* w : controller(car).wheels()) {
        EXPECT_FLOAT_EQ(w->suspensionDistance, w->isFront() ? 0.2f : 0.25f);
        // A received suspension of 0 is the soft end of the slider, hence 10000.
        EXPECT_FLOAT_EQ(w->spring, 10000);
    }
}

} // namespace
} // namespace ZantorGames::test
