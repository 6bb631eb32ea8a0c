// Values read back from the save store that the game could not have written (a file
// edited by hand, left by another build, damaged on disk): each reads as its default,
// says so once, and the stored entry is repaired, so the next start is clean.
#include "data/DataFixture.h"
#include "data/TestCar.h"

#include "platform/core/Log.h"

#include <cmath>
#include <functional>
#include <limits>

namespace ZantorGames::test {
namespace {

using Sliders = Enums::Sliders;

// One damaged entry and the way to read it. The reader gets both the profile and the car and uses
// the one that owns the value. Results travel as double so that ints, enums and floats fit one
// column.
struct BadValue {
    const char* name;
    std::function<void(zd::PreferenceStore&)> store; ///< writes the bad entry
    std::function<double(PlayerModel&, CarData&)> read;
    double expected; ///< the default the read must fall back to
    const char* key; ///< the entry that must hold the default afterwards
};

// Keeps GoogleTest from dumping the bytes of the struct when a row fails.
void PrintTo(const BadValue& v, std::ostream* os) { *os << v.name; }

// The closure copies the pointer, not the text, so the key must outlive it; the table passes
// string literals, which do. The int and float writers are different closure types, and
// std::function gives them one type in the table.
auto storeInt(const char* key, int v) {
    return [=](zd::PreferenceStore& s) { s.setInt(key, v); };
}
auto storeFloat(const char* key, float v) {
    return [=](zd::PreferenceStore& s) { s.setFloat(key, v); };
}

// Infinity is a valid float that a store can hold, so the volume's range check has to turn it away
// as well as 3.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Expected values of the car rows come largely from makeTestCar: tyre 2, disk 7, drive layout 2,
// wheel size 1.25, body red 0.9 and picker slider 0.6. The keys therefore begin with Dodge, the
// name of the car it makes by default. Profile rows expect the profile's own defaults, such as
// quality 2 for both 0 and 9, one value on each side of the range.
const BadValue kBadValues[] = {
    {"QualityZero", storeInt("quality", 0), [](PlayerModel& p, CarData&) { return p.quality(); }, 2, "quality"},
    {"QualityNine", storeInt("quality", 9), [](PlayerModel& p, CarData&) { return p.quality(); }, 2, "quality"},
    {"MoneyNegative", storeInt("money", -100), [](PlayerModel& p, CarData&) { return p.money(); }, 5000, "money"},
    {"SelectedCarPastTheFive", storeInt("selectedCar", 5),
     [](PlayerModel& p, CarData&) { return int(p.selectedCar()); }, 0, "selectedCar"},
    {"MenuIndexNegative", storeInt("carMenuIndex", -1),
     [](PlayerModel& p, CarData&) { return p.selectedCarIndexInMenu(); }, 0, "carMenuIndex"},
    {"ControlTypeUnknown", storeInt("controlType", 7),
     [](PlayerModel& p, CarData&) { return int(p.controlType()); }, 0, "controlType"},
    {"SpeedUnitUnknown", storeInt("kmmile", 2), [](PlayerModel& p, CarData&) { return int(p.kmMile()); }, 0, "kmmile"},
    {"VolumeAboveOne", storeFloat("soundvolume", 3), [](PlayerModel& p, CarData&) { return p.soundVolume(); }, 0.5,
     "soundvolume"},
    {"VolumeInfinite", storeFloat("soundvolume", kInf), [](PlayerModel& p, CarData&) { return p.soundVolume(); }, 0.5,
     "soundvolume"},
    // The arena is a world but not one free roam can start in.
    {"ChosenWorldIsTheArena", storeInt("_scene_index", 6),
     [](PlayerModel& p, CarData&) { return p.lastChoosedSceneIndex(); }, 0, "_scene_index"},
    {"SavedWorldPastTheList", storeInt("saved_scene_name_1", 40),
     [](PlayerModel& p, CarData&) { return int(p.savedPositionSceneName()); }, 0, "saved_scene_name_1"},
    {"TrafficSceneUnknown", storeInt("traffic_scene_index", 2),
     [](PlayerModel& p, CarData&) { return p.lastChoosedTrafficScene(); }, 0, "traffic_scene_index"},
    {"PursuitTypeUnknown", storeInt("selected_pursuit_type", 3),
     [](PlayerModel& p, CarData&) { return int(p.selectedPursuitType()); }, 0, "selected_pursuit_type"},
    {"TyrePastTheCatalogue", storeInt("Dodge_tyre_index", 6), [](PlayerModel&, CarData& c) { return c.tyreIndex(); }, 2,
     "Dodge_tyre_index"},
    {"DiskPastTheCatalogue", storeInt("Dodge_disk_index", 44), [](PlayerModel&, CarData& c) { return c.diskIndex(); },
     7, "Dodge_disk_index"},
    {"DriveLayoutUnknown", storeFloat("Dodge_engineBalance", 5),
     [](PlayerModel&, CarData& c) { return c.getCarSettingsSliderValue(Sliders::EngineBalance); }, 2,
     "Dodge_engineBalance"},
    {"WheelSizeBeyondTheCar", storeFloat("Dodge_wheelvalue", 40),
     [](PlayerModel&, CarData& c) { return c.getCarSettingsSliderValue(Sliders::WheelSize); }, 1.25,
     "Dodge_wheelvalue"},
    {"SuspensionNegative", storeFloat("Dodge_suspension", -2),
     [](PlayerModel&, CarData& c) { return c.getCarSettingsSliderValue(Sliders::Suspension); }, 1, "Dodge_suspension"},
    {"BodyHeightOutsideItsRange", storeFloat("Dodgefront_height", 7),
     [](PlayerModel&, CarData& c) { return c.frontBodyHeight(); }, 0, "Dodgefront_height"},
    {"BodyRedAboveOne", storeFloat("Dodge_bodyColor_R", 255),
     [](PlayerModel&, CarData& c) { return c.getCarSpecificColor(Enums::Colors::Body).r; }, 0.9f, "Dodge_bodyColor_R"},
    {"PickerSliderNegative", storeFloat("DodgebodyColorslider", -1),
     [](PlayerModel&, CarData& c) { return c.getColorPickerSliderPointerPosition(Enums::Colors::Body); }, 0.6f,
     "DodgebodyColorslider"},
};

class StoredValueTest : public DataFixture, public ::testing::WithParamInterface<BadValue> {};

TEST_P(StoredValueTest, ReadsTheDefaultWarnsOnceAndRepairsTheEntry) {
    const BadValue& v = GetParam();
    // The bad entry is in place before the car is made and before the profile is asked for.
    v.store(store);
    auto car = makeTestCar();
    // Capturing starts after the car is built, so the count of one covers the read alone.
    zd::LogCapture log;
    // Both sides are narrowed to float because the comparison works in float precision.
    EXPECT_FLOAT_EQ(float(v.read(freshProfile(), *car)), float(v.expected));
    EXPECT_EQ(log.count(zd::LogLevel::Warning), 1u);
    // The warning has to name the key, or nobody could tell which entry was replaced.
    EXPECT_TRUE(log.contains(v.key, zd::LogLevel::Warning));

    // Repaired: a later process reads the default without a word.
    log.clear();
    // A second car and another call for a fresh profile stand in for a restart, while the store
    // keeps its contents.
    auto again = makeTestCar();
    EXPECT_FLOAT_EQ(float(v.read(freshProfile(), *again)), float(v.expected));
    EXPECT_EQ(log.count(zd::LogLevel::Warning), 0u);
    // This proves just that the entry exists. That it holds a valid value follows from the second
    // read, which gave the default without a warning.
    EXPECT_TRUE(store.hasKey(v.key));
}

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Store, StoredValueTest, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the table: legal values must come back unchanged and without a warning.
// Several sit right beside a rejected one, such as scene index 5 against 6, tyre 5 against 6 and
// disk 43 against 44. Money 0 is legal, so it must not be taken for a missing entry.
TEST_F(DataFixture, StoredValuesInsideTheirRangesAreReadAsTheyAre) {
    store.setInt("quality", 3);
    store.setInt("money", 0);
    store.setInt("_scene_index", 5);
    store.setInt("Dodge_tyre_index", 5);
    store.setFloat("Dodge_engineBalance", 1);
    store.setFloat("Dodgefront_height", 0.3f);
    store.setString("Dodge_disk_", "Wheels/Prefabs/Disk_43");
    auto car = makeTestCar();
    // Opened before the first read, so that a warning from one of the getters below would be
    // counted.
    zd::LogCapture log;
    auto& profile = freshProfile();
    EXPECT_EQ(profile.quality(), 3);
    EXPECT_EQ(profile.money(), 0);
    EXPECT_EQ(profile.lastChoosedSceneIndex(), 5);
    EXPECT_EQ(car->tyreIndex(), 5);
    EXPECT_FLOAT_EQ(car->getCarSettingsSliderValue(Sliders::EngineBalance), 1);
    EXPECT_FLOAT_EQ(car->frontBodyHeight(), 0.3f);
    EXPECT_EQ(car->selectedCarDiskPath(), "Wheels/Prefabs/Disk_43");
    EXPECT_EQ(log.count(zd::LogLevel::Warning), 0u);
}

TEST_F(DataFixture, AStoredPartPathOutsideTheCatalogueReadsAsTheCarsDefault) {
    // One path has the right form but a number past the catalogue, the other is no part path at
    // all. Both must fall back, to the paths built from the test car's default indices 7 and 2.
    store.setString("Dodge_disk_", "Wheels/Prefabs/Disk_99");
    store.setString("Dodge_tyre_", "../../etc/passwd");
    auto car = makeTestCar();
    zd::LogCapture log;
    EXPECT_EQ(car->selectedCarDiskPath(), "Wheels/Prefabs/Disk_7");
    EXPECT_EQ(car->selectedCarTyrePath(), "Wheels/Prefabs/Tyre_2");
    // Two bad entries give two warnings, one for each part.
    EXPECT_EQ(log.count(zd::LogLevel::Warning), 2u);
    // The rejected text is also replaced in the store, so a later read finds the default path
    // there.
    EXPECT_EQ(store.getString("Dodge_disk_"), "Wheels/Prefabs/Disk_7");
}

} // namespace
} // namespace ZantorGames::test
