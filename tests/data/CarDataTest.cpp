/*
 * Pins how a car's settings travel to and from the preference store. Tests write through the car
 * and read the raw key from the fixture's store, or plant a raw value and read it through the car,
 * so both the key spelling and the arithmetic are held fixed. A table-driven suite covers the
 * plain slider positions, and the single tests after it cover values derived from them, caching,
 * clamping, purchase state, records and colours. Several settings keep two entries: the slider
 * position, under a key with an underscore after the car name, and the mapped result, under a key
 * without one.
 */
#include "DataFixture.h"
#include "TestCar.h"

#include "platform/core/Log.h"

namespace ZantorGames::test {
namespace {

using Enums::Sliders;

struct SliderRow {
    Sliders slider;
    const char* key; ///< full key of the Dodge test car
    float def;       ///< default of the test car
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SliderRow; without it a failing row would be printed as raw bytes.
void PrintTo(const SliderRow& row, std::ostream* os) { *os << row.key; }

// Runs every TEST_P body once per table row, on a new fixture each time. The car is a member
// initialiser, so it is built after the DataFixture base is constructed but before any SetUp runs.
class SliderKeyTest : public DataFixture, public ::testing::WithParamInterface<SliderRow> {
protected:
    std::shared_ptr<CarData> car = makeTestCar();
};

TEST_P(SliderKeyTest, MissingSliderReadsItsDefault) {
    EXPECT_FLOAT_EQ(car->getCarSettingsSliderValue(GetParam().slider), GetParam().def);
}

TEST_P(SliderKeyTest, SliderIsStoredAsFloatUnderCarNameAndSuffix) {
    // A value each slider can take: the wheel size runs over the car's own range.
    const float v = GetParam().slider == Sliders::WheelSize ? 1.875f : 0.875f;
    car->setCarSettingsSliderValue(v, GetParam().slider);
    EXPECT_FLOAT_EQ(store.getFloat(GetParam().key, -1), v);
    // Compares the generated key with the literal one, so a changed suffix fails here even if
    // reading and writing still agree with each other.
    EXPECT_EQ(car->sliderKey(GetParam().slider), GetParam().key);
    EXPECT_FLOAT_EQ(car->getCarSettingsSliderValue(GetParam().slider), v);
}

// The suffixes follow no single pattern (some end in value, others do not, and breakeAssist is
// spelt that way), so each is written out in full rather than built from the enum name. The lambda
// names the cases, and GoogleTest needs those names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    CarData, SliderKeyTest,
    ::testing::Values(SliderRow{Sliders::WheelSize, "Dodge_wheelvalue", 1.25f},
                      SliderRow{Sliders::FrontHeight, "Dodge_bodyFrontHeightvalue", 0},
                      SliderRow{Sliders::BackHeight, "Dodge_bodyBackHeightvalue", 0},
                      SliderRow{Sliders::WheelThickness, "Dodge_wheelThickvalue", 0},
                      SliderRow{Sliders::SuspensionBalance, "Dodge_suspensionBalance", 0.5f},
                      SliderRow{Sliders::Suspension, "Dodge_suspension", 1},
                      SliderRow{Sliders::AntiRoll, "Dodge_antiRoll", 0.3f},
                      SliderRow{Sliders::TC, "Dodge_tc", 0.35f},
                      SliderRow{Sliders::BrakeAssist, "Dodge_breakeAssist", 0.4f},
                      SliderRow{Sliders::SteeringAssist, "Dodge_steeringAssist", 0.45f},
                      SliderRow{Sliders::EngineBalance, "Dodge_engineBalance", 2},
                      SliderRow{Sliders::BrakeBalance, "Dodge_brakeBalance", 0.5f},
                      SliderRow{Sliders::EnginePower, "Dodge_enginePower", 0},
                      SliderRow{Sliders::Turbo, "Dodge_turboPower", 0},
                      SliderRow{Sliders::Brakes, "Dodge_brakesPower", 0},
                      SliderRow{Sliders::Transmission, "Dodge_transmissionPower", 0},
                      SliderRow{Sliders::Camber, "Dodge_wheelCambervalue", 0.5f}),
    [](const auto& info) { return std::string(nameOf(info.param.slider)); });

using CarDataTest = DataFixture;

TEST_F(CarDataTest, StockDefaultsOfANewAsset) {
    CarData fresh;
    fresh.carName = "Gle";
    EXPECT_FLOAT_EQ(fresh.getCarSettingsSliderValue(Sliders::WheelSize), 1.5f);
    EXPECT_FLOAT_EQ(fresh.getCarSettingsSliderValue(Sliders::Suspension), 1);
    EXPECT_FLOAT_EQ(fresh.getCarSettingsSliderValue(Sliders::Camber), 0.5f);
    EXPECT_FLOAT_EQ(fresh.getCarSettingsSliderValue(Sliders::FrontHeight), 0);
    // 17 is a value with no setting behind it: reading gives 0, and the write below must leave no
    // entry under the bare car name.
    EXPECT_FLOAT_EQ(fresh.getCarSettingsSliderValue(static_cast<Sliders>(17)), 0);
    fresh.setCarSettingsSliderValue(1, static_cast<Sliders>(17));
    EXPECT_FALSE(store.hasKey("Gle"));
}

TEST_F(CarDataTest, PerCarKeysAndTheirDefaults) {
    auto car = makeTestCar();
    EXPECT_EQ(car->diskIndex(), 7);
    EXPECT_EQ(car->tyreIndex(), 2);
    EXPECT_EQ(car->selectedCarDiskPath(), "Wheels/Prefabs/Disk_7");
    EXPECT_EQ(car->selectedCarTyrePath(), "Wheels/Prefabs/Tyre_2");
    EXPECT_FLOAT_EQ(car->frontBodyHeight(), 0);
    EXPECT_FLOAT_EQ(car->backBodyHeight(), 0);
    // The mapped thickness starts at 1 although its slider position starts at 0, because the
    // position is added on top of 1.
    EXPECT_FLOAT_EQ(car->wheelThickness(), 1);
    EXPECT_FLOAT_EQ(car->wheelCambers(), 0.5f);
    EXPECT_FLOAT_EQ(car->wheelRootSize(), 1.25f);
    EXPECT_FLOAT_EQ(car->wheelRadius(), 0.4f);
    EXPECT_FLOAT_EQ(car->wheelParentSize(), 0.9f);

    car->setDiskIndex(12);
    car->setTyreIndex(4);
    car->setSelectedCarDiskPath("Wheels/Prefabs/Disk_12");
    car->setSelectedCarTyrePath("Wheels/Prefabs/Tyre_4");
    car->setWheelRadius(0.42f);
    car->setWheelParentSize(1.1f);
    // Stores the angle exactly as given, unlike setWheelChambers, which takes a slider position
    // and converts it to degrees.
    car->setWheelCambers(-3);
    EXPECT_EQ(store.getInt("Dodge_disk_index"), 12);
    EXPECT_EQ(store.getInt("Dodge_tyre_index"), 4);
    EXPECT_EQ(store.getString("Dodge_disk_"), "Wheels/Prefabs/Disk_12");
    EXPECT_EQ(store.getString("Dodge_tyre_"), "Wheels/Prefabs/Tyre_4");
    EXPECT_FLOAT_EQ(store.getFloat("Dodgewheel_radius"), 0.42f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodgewheel_parent_scale"), 1.1f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodgewheel_cambers"), -3);
}

// A cached index of -1 means not read yet. The first read stores 2 in the cache, so the 5 written
// behind the car's back goes unnoticed, while setTyreIndex updates the cache together with the
// setting. Code that changes the key directly must not expect a loaded car to see it.
TEST_F(CarDataTest, TyreIndexIsCachedAfterTheFirstRead) {
    auto car = makeTestCar();
    EXPECT_EQ(car->cachedTyreIndex, -1);
    EXPECT_EQ(car->tyreIndex(), 2);
    store.setInt("Dodge_tyre_index", 5);
    EXPECT_EQ(car->tyreIndex(), 2);
    car->setTyreIndex(3);
    EXPECT_EQ(car->cachedTyreIndex, 3);
    EXPECT_EQ(car->getAlreadySelectedCarDiskTyreSiblingIndex(DiskOrTyre::Tyre), 3);
    car->setAlreadySelectedCarDiskTyreSiblingIndex(9, DiskOrTyre::Disk);
    EXPECT_EQ(car->getAlreadySelectedCarDiskTyreSiblingIndex(DiskOrTyre::Disk), 9);
}

// The setter limits before storing, so 3 is saved as 2. The getter limits again, so a 0.2 already
// in the store is still returned as 1.
TEST_F(CarDataTest, WheelRootSizeIsClampedBothWays) {
    auto car = makeTestCar();
    car->setWheelRootSize(3);
    EXPECT_FLOAT_EQ(store.getFloat("Dodgewheel_root_scale"), 2);
    store.setFloat("Dodgewheel_root_scale", 0.2f);
    EXPECT_FLOAT_EQ(car->wheelRootSize(), 1);
}

TEST_F(CarDataTest, WheelSizeScalesTheChosenTyre) {
    auto car = makeTestCar();
    // The second argument picks the tyre. The radius grows in proportion to the size, with size 2
    // giving the tyre's full radius: 0.7 * 1.5 / 2 = 0.525.
    WheelSizeValues v = car->wheelSize(1.5f, 5);
    EXPECT_FLOAT_EQ(v.wheelScale, 1.5f);
    EXPECT_FLOAT_EQ(v.radius, 0.7f * 1.5f / 2.0f);
    EXPECT_FLOAT_EQ(v.modelScale, 1.2f);

    car->setTyreIndex(1);
    // An index of -1 falls back to the tyre the car has selected, here 1, so setTyreIndex has to
    // come first.
    v = car->wheelSize(2, -1);
    EXPECT_FLOAT_EQ(v.radius, 0.6f);
    EXPECT_FLOAT_EQ(v.modelScale, 1.1f);
}

// The setter takes a slider position, returns the mapped height and saves both: position 0.5 is
// kept as 0.5 under one key and as height 0.2 under the other.
TEST_F(CarDataTest, BodyHeightsMapOntoTheRange) {
    auto car = makeTestCar();
    EXPECT_FLOAT_EQ(car->setFrontBodyHeight(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodgefront_height"), 0.2f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_bodyFrontHeightvalue"), 0.5f);
    EXPECT_FLOAT_EQ(car->setBackBodyHeight(1), 0.3f);
    EXPECT_FLOAT_EQ(car->backBodyHeight(), 0.3f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_bodyBackHeightvalue"), 1);
}

// The mapping is linear, position * 20 - 10: 0 gives -10, 0.5 gives 0 and 1 gives 10 degrees.
TEST_F(CarDataTest, CamberMapsOntoDegrees) {
    auto car = makeTestCar();
    EXPECT_FLOAT_EQ(car->setWheelChambers(0.5f), 0);
    // The fallback of 99 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(store.getFloat("Dodgewheel_cambers", 99), 0);
    EXPECT_FLOAT_EQ(car->setWheelChambers(1), 10);
    EXPECT_FLOAT_EQ(car->wheelCambers(), 10);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_wheelCambervalue"), 1);
    EXPECT_FLOAT_EQ(car->setWheelChambers(0), -10);
}

// The result is 1 + position, so 0.3 gives 1.3 either way. With false nothing is saved, neither
// the thickness nor the position, which allows a value to be tried without keeping it.
TEST_F(CarDataTest, ThicknessIsStoredOnlyWhenAsked) {
    auto car = makeTestCar();
    EXPECT_FLOAT_EQ(car->setWheelThickness(0.3f, false), 1.3f);
    EXPECT_FALSE(store.hasKey("Dodgewheel_thickness"));
    EXPECT_FALSE(store.hasKey("Dodge_wheelThickvalue"));
    EXPECT_FLOAT_EQ(car->setWheelThickness(0.3f, true), 1.3f);
    EXPECT_FLOAT_EQ(car->wheelThickness(), 1.3f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_wheelThickvalue"), 0.3f);
}

// One call maps the position, returns the result and saves both numbers. The turbo range starts at
// 0.0001 rather than 0, so position 0.25 gives 0.250075.
TEST_F(CarDataTest, PowerAttributesMapAndStoreValueAndPosition) {
    struct Row {
        Sliders slider;
        const char* valueKey;
        const char* positionKey;
        float expected; ///< at position 0.25
    };
    const Row rows[] = {{Sliders::EnginePower, "Dodgeengine_power", "Dodge_enginePower", 400},
                        {Sliders::Turbo, "Dodgeturbo_power", "Dodge_turboPower", 0.0001f + 0.9999f * 0.25f},
                        {Sliders::Brakes, "Dodgebrakes_power", "Dodge_brakesPower", 1500},
                        {Sliders::Transmission, "Dodgetransmission_power", "Dodge_transmissionPower", 0.75f}};
    auto car = makeTestCar();
    for (const Row& r : rows) {
        SCOPED_TRACE(nameOf(r.slider));
        EXPECT_FLOAT_EQ(car->carPowerAttributes(0.25f, r.slider), r.expected);
        EXPECT_FLOAT_EQ(store.getFloat(r.valueKey, -1), r.expected);
        EXPECT_FLOAT_EQ(store.getFloat(r.positionKey, -1), 0.25f);
    }
    zd::LogCapture log;
    // Camber is not a power attribute: the call returns 0 and must not save the position either.
    EXPECT_FLOAT_EQ(car->carPowerAttributes(0.25f, Sliders::Camber), 0);
    EXPECT_FALSE(store.hasKey("Dodge_wheelCambervalue"));
}

// These getters convert on reading, from the position held in the store. Anti-roll at its default
// 0.3 gives 0.05 + 0.285 = 0.335. Steering has another range: 0.5 stays 0.5, where the anti-roll
// formula would give 0.525.
TEST_F(CarDataTest, AssistsMapStoredSlidersIntoTheRanges) {
    auto car = makeTestCar();
    EXPECT_FLOAT_EQ(car->getAntiRoll(), 0.05f + 0.95f * 0.3f);
    car->setCarSettingsSliderValue(1, Sliders::TC);
    car->setCarSettingsSliderValue(0, Sliders::BrakeAssist);
    car->setCarSettingsSliderValue(0.5f, Sliders::SteeringAssist);
    EXPECT_FLOAT_EQ(car->getTC(), 1);
    EXPECT_FLOAT_EQ(car->getBrakeAssist(), 0.05f);
    EXPECT_FLOAT_EQ(car->getSteeringAssist(), 0.5f);
}

// Only a stored 1 counts as bought, so 2 does not. A car bought by default stays bought even after
// setBought(false) has written 0; the -1 fallback proves that 0 was really stored.
TEST_F(CarDataTest, BoughtStateNeedsExactlyOneOrTheDefault) {
    auto car = makeTestCar();
    EXPECT_FALSE(car->isBought());
    store.setInt("Dodge_bought_", 2);
    EXPECT_FALSE(car->isBought());
    car->setBought(true);
    EXPECT_EQ(store.getInt("Dodge_bought_"), 1);
    EXPECT_TRUE(car->isBought());

    car->isBoughtByDefault = true;
    car->setBought(false);
    EXPECT_EQ(store.getInt("Dodge_bought_", -1), 0);
    EXPECT_TRUE(car->isBought());
}

// A setter writes only when the new count beats the stored one: 5 after 8 is dropped, 181 after
// 180 is kept.
TEST_F(CarDataTest, BestCountsOnlyRise) {
    auto car = makeTestCar();
    car->setMaxDriftCount(8);
    car->setMaxDriftCount(5);
    car->setMaxJumpCount(3);
    car->setMaxSpeedCount(180);
    car->setMaxSpeedCount(181);
    EXPECT_EQ(store.getInt("Dodge_drift_"), 8);
    EXPECT_EQ(car->maxJumpCount(), 3);
    EXPECT_EQ(car->maxSpeedCount(), 181);
}

TEST_F(CarDataTest, PathsOfTheCar) {
    auto car = makeTestCar(Enums::Cars::Tesla);
    EXPECT_EQ(car->carPath(), "Vehicles/Tesla");
    EXPECT_EQ(car->carIconPath(), "Vehicles/Icons/Tesla");
}

TEST_F(CarDataTest, ColourOperationsGoToTheSlotOfThePart) {
    auto car = makeTestCar();
    // The holder comes back as a plain pointer to the slot the car itself owns, so it must not be
    // deleted or outlive the car. A value outside the four parts gives nullptr, which callers have
    // to check.
    EXPECT_EQ(car->getColorHolder(Enums::Colors::Caliper), car->caliperColorHolder.get());
    EXPECT_EQ(car->getColorHolder(static_cast<Enums::Colors>(4)), nullptr);
    EXPECT_EQ(car->getCarSpecificColor(Enums::Colors::Body), vec4(0.9f, 0.1f, 0.1f, 1));

    // Different parts are used for the colour and the picker, so a call routed to the wrong slot
    // would show up as a missing key.
    car->setCarSpecificColor(Enums::Colors::Disk, {0.2f, 0.4f, 0.6f, 0.8f});
    car->setColorPickerPointerPosition(Enums::Colors::Glass, {0.1f, 0.9f});
    car->setColorPickerSliderPointerPosition(Enums::Colors::Glass, 0.3f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_diskColor_B"), 0.6f);
    EXPECT_FLOAT_EQ(store.getFloat("DodgeglassColorpicker_Y_"), 0.9f);
    EXPECT_FLOAT_EQ(store.getFloat("DodgeglassColorslider"), 0.3f);
    EXPECT_EQ(car->getColorPickerPointerPosition(Enums::Colors::Glass), vec2(0.1f, 0.9f));
    EXPECT_FLOAT_EQ(car->getColorPickerSliderPointerPosition(Enums::Colors::Glass), 0.3f);
}

} // namespace
} // namespace ZantorGames::test
