// The wheels customiser on real car templates: parts rebuilt from the stored
// paths, the size, thickness and camber mappings, assists, remote cars.
#include "garage/CustomizerFixture.h"

#include "platform/render/MeshRenderer.h"

#include <optional>

namespace ZantorGames::test {
namespace {

using Sliders = Enums::Sliders;

class WheelsCustomizerTest : public CustomizerFixture {
protected:
    // The holder carries the disk and tyre of one wheel as its children. Its parent takes the
    // wheel size, while the holder itself takes the scale that belongs to the tyre.
    zd::GameObject& holder(zd::GameObject* car, int i) { return *wheels(car).wheelParents[i].get(); }
};

// All choices are written to the store before the car is made, so start-up alone has to build the
// parts and apply the mappings. The tyre needs both its index, which picks the size tables, and
// its path, which picks the prefab.
TEST_F(WheelsCustomizerTest, StoredChoicesAreBuiltOnTheCarOnLoad) {
    CarData& data = carData();
    data.setSelectedCarDiskPath("Wheels/Prefabs/Disk_12");
    data.setTyreIndex(3);
    data.setSelectedCarTyrePath("Wheels/Prefabs/Tyre_3");
    data.setCarSettingsSliderValue(1.8f, Sliders::WheelSize);
    data.setWheelThickness(0.5f, true);
    data.setWheelChambers(0.25f);
    data.setCarSettingsSliderValue(1, Sliders::TC);

    zd::GameObject* car = makeCar();
    auto& w = wheels(car);
    // The tyre's percentage becomes a plain factor for the holder. The collider radius is the
    // tyre's own size times the ratio of the chosen wheel size, 1.8, to the largest one allowed.
    const float p = data.wheelSizeInPercents[3] / 100, r = data.wheelColliderSize[3] * 1.8f / data.wheelSizeMinMax[1];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(partName(holder(car, i), "Disk"), "Disk_12");
        EXPECT_EQ(partName(holder(car, i), "Tyre"), "Tyre_3");
        // Exactly one disk and one tyre: parts that were there before must be gone, not merely
        // hidden behind the new ones.
        EXPECT_EQ(holder(car, i).transform().childCount(), 2);
        EXPECT_FLOAT_EQ(holder(car, i).transform().parent()->localScale().x, 1.8f);
        EXPECT_FLOAT_EQ(holder(car, i).transform().localScale().x, p);
        // Brakes are scaled to three quarters of the wheel size, here 0.75 * 1.8 = 1.35.
        EXPECT_FLOAT_EQ(w.wheelBrakes[i]->transform().localScale().x, 0.75f * 1.8f);
        EXPECT_FLOAT_EQ(w.wheelColliders[i]->radius, r);
        // The stored camber was given as a slider position: -10 + 0.25 * 20 = -5 degrees.
        EXPECT_FLOAT_EQ(w.wheelColliders[i]->camber, -5);
        // A thickness slider of 0.5 widens the part to 1 + 0.5 = 1.5.
        EXPECT_FLOAT_EQ(holder(car, i).transform().getChild(0)->localScale().x, 1.5f);
    }
    // The slider at 1 gives the upper end of the traction control range. The other three assists
    // were not set, so they are compared with whatever the car data returns for them.
    EXPECT_FLOAT_EQ(controller(car).TCSStrength, data.tcDefaultMinMax[1]);
    EXPECT_FLOAT_EQ(controller(car).ESPStrength, data.getAntiRoll());
    EXPECT_FLOAT_EQ(controller(car).ABSThreshold, data.getBrakeAssist());
    EXPECT_FLOAT_EQ(controller(car).steerHelperLinearVelStrength, data.getSteeringAssist());
}

// A slider position and the width factor it should give, which is one plus the slider.
struct ThicknessCase {
    float slider, thickness;
};
class ThicknessSlider : public WheelsCustomizerTest, public ::testing::WithParamInterface<ThicknessCase> {};

TEST_P(ThicknessSlider, WidensBothPartsAndPushesThemOutwards) {
    auto [slider, t] = GetParam();
    zd::GameObject* car = makeCar();
    wheels(car).wheelThickness(slider);
    for (int i = 0; i < 4; ++i)
        for (zd::Transform* part : holder(car, i).transform().children()) {
            SCOPED_TRACE(part->gameObject().name() + " of wheel " + std::to_string(i));
            EXPECT_FLOAT_EQ(part->localScale().x, t);
            // The offset grows with the width, so a factor of 1.5 moves a part by 1.5 / 18, about
            // 0.083. The first two holders move along positive x and the last two along negative
            // x.
            EXPECT_FLOAT_EQ(part->localPosition().x, (i < 2 ? 1 : -1) * t / 18);
        }
    // Two values are kept: the resulting width factor, and the raw position that the slider is put
    // back to.
    EXPECT_FLOAT_EQ(carData().wheelThickness(), t);
    EXPECT_FLOAT_EQ(carData().getCarSettingsSliderValue(Sliders::WheelThickness), slider);
}

INSTANTIATE_TEST_SUITE_P(Table, ThicknessSlider, ::testing::Values(ThicknessCase{0, 1}, ThicknessCase{0.5f, 1.5f}, ThicknessCase{1, 2}));

// Tyre and size are varied separately on one car. Halving the size halves the radius and the brake
// but leaves the holder's scale alone, since that depends only on the tyre. Repeated calls also
// show that scales are set from scratch and do not build up.
TEST_F(WheelsCustomizerTest, WheelSizeScalesRootHolderBrakeAndRadius) {
    zd::GameObject* car = makeCar(Enums::Cars::Tesla);
    CarData& data = carData(Enums::Cars::Tesla);
    const float top = data.wheelSizeMinMax[1];
    for (int tyre : {0, 4}) {
        for (float size : {top, top / 2}) {
            SCOPED_TRACE("tyre " + std::to_string(tyre) + " size " + std::to_string(size));
            wheels(car).setWheelsSize(size, tyre);
            for (int i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(wheels(car).wheelColliders[i]->radius, data.wheelColliderSize[tyre] * size / top);
                EXPECT_FLOAT_EQ(wheels(car).wheelBrakes[i]->transform().localScale().y, 0.75f * size);
                EXPECT_FLOAT_EQ(holder(car, i).transform().localScale().z, data.wheelSizeInPercents[tyre] / 100);
            }
        }
    }
    // -1 means the stored tyre.
    data.setTyreIndex(5);
    // At the largest size the ratio is 1, so the radius is exactly the table entry of the tyre
    // just stored.
    wheels(car).setWheelsSize(top, -1);
    EXPECT_FLOAT_EQ(wheels(car).wheelColliders[0]->radius, data.wheelColliderSize[5]);
}

// The slider spans 20 degrees around upright, so 0 gives -10, 0.5 gives 0 and 1 gives 10. What is
// read back from the store is the angle, not the slider position.
TEST_F(WheelsCustomizerTest, CamberSliderMapsOntoTheDefaultRange) {
    zd::GameObject* car = makeCar();
    for (auto [slider, degrees] : {std::pair{0.5f, 0.0f}, {0.0f, -10.0f}, {1.0f, 10.0f}}) {
        wheels(car).wheelCambers(slider);
        for (zd::WheelCollider* w : controller(car).wheels()) EXPECT_FLOAT_EQ(w->camber, degrees) << slider;
        EXPECT_FLOAT_EQ(carData().wheelCambers(), degrees);
    }
}

TEST_F(WheelsCustomizerTest, ChoosingPartsRebuildsAndStores) {
    zd::GameObject* car = makeCar();
    // The last field is the index. It is stored along with the path, whereas setDisks receives
    // only a path, so no disk index is checked below.
    Wheel tyre{"Zantor", "Wheels/Sprites/Tyre3", "Wheels/Prefabs/Tyre_3", 3};
    wheels(car).setTyres(tyre, true);
    wheels(car).setDisks("Wheels/Prefabs/Disk_40", true);
    // The replaced parts are still children until this frame has run, and the count of two would
    // fail without it.
    engine.runFrames(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(holder(car, i).transform().childCount(), 2) << "old parts are destroyed";
        EXPECT_EQ(partName(holder(car, i), "Disk"), "Disk_40");
        EXPECT_EQ(partName(holder(car, i), "Tyre"), "Tyre_3");
        // New parts take the rotation kept for their own wheel, so that each side still faces the
        // right way after a rebuild.
        EXPECT_EQ(holder(car, i).transform().getChild(0)->localRotation(), wheels(car).wheelRotationArray[i]);
    }
    EXPECT_EQ(carData().tyreIndex(), 3);
    EXPECT_EQ(carData().selectedCarTyrePath(), "Wheels/Prefabs/Tyre_3");
    EXPECT_EQ(carData().selectedCarDiskPath(), "Wheels/Prefabs/Disk_40");
}

// Made without makeCar, so that the routine with the received values starts before any frame of
// the car's own start-up. The start-up then runs in the frames that follow and must not put the
// stored wheels back.
TEST_F(WheelsCustomizerTest, RemoteCarKeepsReceivedWheelsOverItsOwnStartUp) {
    auto* car = engine.resources().instantiate("Vehicles/Dodge", {0, 1, 0}, zd::quat(1, 0, 0, 0));
    // In order: disk path, tyre index, tyre path, wheel size, thickness, then the strengths for
    // ESP, TCS, ABS and steering. The thickness of 1.4 is already the width factor and not a
    // slider position.
    VehicleWheelsCustomizer::VehicleWheelParams p{"Wheels/Prefabs/Disk_5", 2, "Wheels/Prefabs/Tyre_2", 1.2f, 1.4f, 0.3f, 0.4f, 0.2f, 0.7f};
    wheels(car).startRoutine(wheels(car).setupVehicleWheelsForRemote(p));
    engine.runFrames(3);
    CarData& data = carData(Enums::Cars::Dodge);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(partName(holder(car, i), "Disk"), "Disk_5");
        EXPECT_EQ(partName(holder(car, i), "Tyre"), "Tyre_2");
        EXPECT_FLOAT_EQ(wheels(car).wheelColliders[i]->radius, data.wheelColliderSize[2] * 1.2f / data.wheelSizeMinMax[1]);
        EXPECT_FLOAT_EQ(holder(car, i).transform().getChild(0)->localScale().x, 1.4f);
    }
    EXPECT_FLOAT_EQ(controller(car).ESPStrength, 0.3f);
    EXPECT_FLOAT_EQ(controller(car).TCSStrength, 0.4f);
    EXPECT_FLOAT_EQ(controller(car).ABSThreshold, 0.2f);
    EXPECT_FLOAT_EQ(controller(car).steerHelperLinearVelStrength, 0.7f);
    EXPECT_NE(data.selectedCarDiskPath(), "Wheels/Prefabs/Disk_5") << "received values are not stored";
}

struct LayoutCase {
    float engineBalance;
    std::optional<zd::WheelType> layout; ///< none: the car's own, as built with nothing stored
};
class StoredDriveLayout : public WheelsCustomizerTest, public ::testing::WithParamInterface<LayoutCase> {};

// The slider's saved value drives the car from the moment it is built, not only once the slider moves.
TEST_P(StoredDriveLayout, IsOnTheCarWhenItIsBuilt) {
    // The first car has to be built before anything is stored, because it shows which layout the
    // template has by itself. The second one, built after the store is written, is the car under
    // test.
    zd::GameObject* plain = makeCar(Enums::Cars::Tesla);
    const zd::WheelType own = controller(plain).wheelType;
    carData(Enums::Cars::Tesla).setCarSettingsSliderValue(GetParam().engineBalance, Sliders::EngineBalance);
    zd::GameObject* car = makeCar(Enums::Cars::Tesla);
    // A case without a layout falls back to the template's own, so the 1.5 row checks that a value
    // in between changes nothing.
    EXPECT_EQ(controller(car).wheelType, GetParam().layout.value_or(own));
}

// A value between the three keeps the layout the car was built with.
INSTANTIATE_TEST_SUITE_P(EngineBalance, StoredDriveLayout,
                         ::testing::Values(LayoutCase{0, zd::WheelType::RWD}, LayoutCase{1, zd::WheelType::AWD},
                                           LayoutCase{2, zd::WheelType::FWD}, LayoutCase{1.5f, std::nullopt}));

} // namespace
} // namespace ZantorGames::test
